#include "sequencing/vozivivo/SeqTemplateDef.h"
#include "sequencing/vozivivo/VazAlignment.h"

long CVazAlignment::TestFunction(long, void*)
{
    std::string reference;
    if (CSeqTemplateDef::GetSeqTemplate("PUC18DG", reference) == 0 || reference.size() < 11) {
        return 0;
    }
    std::string read = reference.substr(4, 7);
    read.back() = 'A';
    CAlignmentParameters parameters;
    parameters.bLocalAlignment = 0;
    parameters.bWordAnchoring = 1;
    parameters.nWordLength = 5;
    AlignmentPath path;
    ComputeSeqAlignment(parameters, reference.substr(0, 10), read, path);
    return 0;
}
