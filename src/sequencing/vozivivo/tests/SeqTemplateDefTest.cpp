#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/TextFile.h"
#include "sequencing/vozivivo/SeqTemplateDef.h"

namespace {

class TemplateFiles : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("vozivivo-" + std::to_string(getpid()) + "-" + name);
        std::ofstream(path, std::ios::binary) << text;
        created.push_back(path);
        return path.string();
    }
    void TearDown() override
    {
        for (const auto& path : created) {
            std::filesystem::remove(path);
        }
    }
    std::vector<std::filesystem::path> created;
};

TEST(BuiltInTemplates, LengthsEndsAndTheRemovedBase)
{
    std::string puc18, puc18dg, name;
    ASSERT_TRUE(CSeqTemplateDef::GetSeqTemplate(SEQTEMPLATE_PUC18, puc18));
    EXPECT_EQ(puc18.size(), 2686u);
    EXPECT_EQ(puc18.rfind("CGCCAGGGTTTTCCCAGTCACGACGTTGTAAAACGACGGCCAGT"
                          "AAGCTTGCATGCCTGCAGGTCGACTCTAGAGGATCCCCGGGTACCGAGCTCGAATTC", 0), 0u);
    EXPECT_EQ(puc18.substr(puc18.size() - 18), "GGCGATTAAGTTGGGTAA");
    EXPECT_EQ(puc18.find_first_not_of("ACGT"), std::string::npos);
    ASSERT_TRUE(CSeqTemplateDef::GetSeqTemplate(SEQTEMPLATE_PUC18DG, "", name, puc18dg));
    EXPECT_EQ(name, "puc18dg");
    EXPECT_EQ(puc18dg.size(), 2685u);
    EXPECT_EQ(puc18.substr(109, 11), "CATGGTCATAG");
    EXPECT_EQ(puc18dg.substr(109, 10), "CATGTCATAG");
    EXPECT_EQ(puc18dg, puc18.substr(0, 113) + puc18.substr(114));
    std::string byName;
    ASSERT_TRUE(CSeqTemplateDef::GetSeqTemplate("PUC18_DG", byName));
    EXPECT_EQ(byName, puc18dg);
    std::string test;
    ASSERT_TRUE(CSeqTemplateDef::GetSeqTemplate("test", test));
    EXPECT_EQ(test, "CCAGC TTGCA TGCCT");
    // Choice lookups append.
    std::string appended = "xx";
    ASSERT_TRUE(CSeqTemplateDef::GetSeqTemplate(SEQTEMPLATE_MANUAL, appended));
    EXPECT_EQ(appended, "xxCCAGC TTGCA TGCCT");
}

TEST(BuiltInTemplates, Resolver)
{
    std::string name, sequence = "keep";
    EXPECT_FALSE(CSeqTemplateDef::GetSeqTemplateName(SEQTEMPLATE_FILE, name));
    EXPECT_EQ(name, "None");
    EXPECT_FALSE(CSeqTemplateDef::GetSeqTemplate(SEQTEMPLATE_MANUAL, "", name, sequence));
    EXPECT_EQ(name, "Manual");
    EXPECT_EQ(sequence, "keep");
    EXPECT_FALSE(CSeqTemplateDef::GetSeqTemplate(SEQTEMPLATE_DATABASE, "", name, sequence));
    EXPECT_EQ(name, "None");
    EXPECT_TRUE(sequence.empty());
    EXPECT_FALSE(CSeqTemplateDef::GetSeqTemplate(SEQTEMPLATE_FILE, "/nonexistent/ref.txt", name, sequence));
    EXPECT_EQ(name, "/nonexistent/ref.txt");
    EXPECT_FALSE(CSeqTemplateDef::GetSeqTemplate(std::string(), sequence));
}

TEST_F(TemplateFiles, PlainTextKeepsLettersOnly)
{
    std::string sequence;
    const std::string flat = Write("flat.txt", "        1 acgtacgtac gtacgtacgt\r\n       21 ttttgggg\n  29 CCCC aaaa\n");
    ASSERT_TRUE(CSeqTemplateDef::LoadSeqTemplate(flat, sequence));
    EXPECT_EQ(sequence, "acgtacgtacgtacgtacgtttttggggCCCCaaaa");
    const std::string big = Write("big.txt", std::string(70000, 'A') + "\n");
    ASSERT_TRUE(CSeqTemplateDef::LoadSeqTemplate(big, sequence));
    EXPECT_EQ(sequence.size(), 60000u);
    const std::string lateHeader = Write("late.txt", "GGGG\nCCCC\n>rec one\nAAAA\nTT\n");
    ASSERT_TRUE(CSeqTemplateDef::LoadSeqTemplate(lateHeader, sequence));
    EXPECT_EQ(sequence, "AAAATT");
    EXPECT_FALSE(CSeqTemplateDef::LoadSeqTemplate("", sequence));
}

TEST_F(TemplateFiles, FastaRecordsTitlesAndCuts)
{
    const std::string path = Write("multi.fa", "; comment line\nnot a record\n>  first title  \nACGTA^CGTAC\n\nGG\n"
                                               ">second\nAC^GT^TT\n>third\nACGT\n");
    platform::TextFile file;
    ASSERT_TRUE(file.Open(path, platform::File::modeRead | platform::File::typeText));
    std::string sequence, title;
    int cut = 0;
    ASSERT_TRUE(CSeqTemplateDef::ReadFastaSequence(file, sequence, title, cut));
    EXPECT_EQ(title, "first title");
    EXPECT_EQ(sequence, "ACGTACGTACGG");
    EXPECT_EQ(cut, 5);
    ASSERT_TRUE(CSeqTemplateDef::ReadFastaSequence(file, sequence, title, cut));
    EXPECT_EQ(title, "second");
    EXPECT_EQ(sequence, "ACGTTT");
    EXPECT_EQ(cut, 4);
    ASSERT_TRUE(CSeqTemplateDef::ReadFastaSequence(file, sequence, title, cut));
    EXPECT_EQ(cut, -1);
    EXPECT_FALSE(CSeqTemplateDef::ReadFastaSequence(file, sequence, title, cut));
    std::string first;
    ASSERT_TRUE(CSeqTemplateDef::LoadSeqTemplate(path, first));
    EXPECT_EQ(first, "ACGTACGTACGG");
    const std::string tenth = Write("tenth.fa", ">x\nACGTACGTAC^GT\n");
    platform::TextFile other;
    ASSERT_TRUE(other.Open(tenth, platform::File::modeRead | platform::File::typeText));
    ASSERT_TRUE(CSeqTemplateDef::ReadFastaSequence(other, sequence, title, cut));
    EXPECT_EQ(cut, 10);
}

} // namespace
