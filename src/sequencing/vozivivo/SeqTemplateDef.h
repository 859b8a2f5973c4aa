#pragma once
// CSeqTemplateDef: the reference sequences that do not live in a database: the built-in vector
// sequences, and readers of plain-text and FASTA files. All operations are static and answer
// BOOL (nonzero = success).
#include <string>
#include <vector>

#include "platform/base/TextFile.h"

enum ESEQ_TEMPLATE : int {
    SEQTEMPLATE_M13 = 0,
    SEQTEMPLATE_PUC18 = 1,
    SEQTEMPLATE_PUC18DG = 2,
    SEQTEMPLATE_FILE = 3,
    SEQTEMPLATE_MANUAL = 4,
    SEQTEMPLATE_DATABASE = 5,
};

struct SeqTemplateEntry {
    int nChoice;
    std::string strName;
    std::string strSequence;
};

class CSeqTemplateDef {
public:
    // A sequence read from a file holds at most this many letters.
    static constexpr int MaxFileLetters = 60000;

    // The resolver of the alignment parameters' template choice.
    static int GetSeqTemplate(int choice, const std::string& filePath, std::string& name, std::string& sequence);
    // Appends the built-in sequence of the first entry with that choice.
    static int GetSeqTemplate(int choice, std::string& sequence);
    // The sequence of the first entry whose name equals `name` without regard to case.
    static int GetSeqTemplate(const std::string& name, std::string& sequence);
    static int GetSeqTemplateName(int choice, std::string& name);
    static const SeqTemplateEntry* GetTableEntry(const std::vector<SeqTemplateEntry>& table, int choice);
    static const SeqTemplateEntry* GetTableEntry(const std::vector<SeqTemplateEntry>& table, const std::string& name);
    static const std::vector<SeqTemplateEntry>& BuiltInTable();

    // The letters of a plain-text file, or of the first record of a FASTA file.
    static int LoadSeqTemplate(const std::string& path, std::string& sequence);
    // The next FASTA record from the file's position; cut is the index of the last '^' (-1).
    static int ReadFastaSequence(platform::TextFile& file, std::string& sequence, std::string& title, int& cut);
};
