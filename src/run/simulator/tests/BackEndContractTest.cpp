#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inc/BackEndRequest.h"
#include "inc/InstrumentPacket.h"

namespace {

template <typename Record>
std::vector<std::uint8_t> BytesOf(const Record& record)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    return {bytes, bytes + sizeof record};
}

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace

TEST(BackEndRecordsTest, PureDataRecordsHaveTheirByteLayout)
{
    const tagGPIBInitParam init{0x2B8, 5, 1, 1000};
    EXPECT_EQ(BytesOf(init), (std::vector<std::uint8_t>{0xB8, 0x02, 0x05, 0x01, 0xE8, 0x03}));

    tagDeviceStatus status{};
    status.device = 1;
    status.statusWords[0] = 0x04030201;
    status.statusWords[3] = 0x80000000;
    status.errorCode = 9;
    EXPECT_EQ(BytesOf(status), (std::vector<std::uint8_t>{0x01, 0x00, 0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0, 0, 0,
                                                          0, 0, 0, 0, 0, 0x80, 0x09, 0, 0, 0}));

    tagDeviceConfig config{};
    config.address = 1;
    config.serviceFlag = 4;
    std::memcpy(config.name, "Dev", 3);
    std::vector<std::uint8_t> expectedConfig{0x01, 0x00, 0x04, 0, 0, 0, 0, 0, 'D', 'e', 'v'};
    expectedConfig.resize(24, 0);
    EXPECT_EQ(BytesOf(config), expectedConfig);

    const tagDeviceList list{1, {1, 0, 0, 0}};
    EXPECT_EQ(BytesOf(list), (std::vector<std::uint8_t>{0x01, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0, 0}));
}

TEST(BackEndRecordsTest, KernelCodesFollowTheDeviceControlScheme)
{
    const struct {
        std::uint32_t code;
        std::uint32_t kernel;
    } cases[] = {{kIoGetVersion, 0x220006},   {kIoInitialize, 0x22000A},  {kIoUnInitialize, 0x22000E},
                 {kIoConfigure, 0x220012},    {kIoReserved, 0x22002E},    {kIoSendCommand, 0x220016},
                 {kIoGetDevConfig, 0x220026}, {kIoGetDevStatus, 0x220022}, {kIoReadDevList, 0x22002A},
                 {kIoGetResponse, 0x22001A},  {kIoSetDeviceEvent, 0x22001E}};
    for (const auto& c : cases) {
        EXPECT_EQ(KernelIoCode(c.code), c.kernel) << std::hex << c.code;
    }
}

TEST(InstrumentPacketTest, CommandFormsHaveTheirBytes)
{
    EXPECT_EQ(*BuildNumberedPacket(opcode::kReadItem, 7), Bytes("\\0007"));
    EXPECT_EQ(*BuildExecutePacket(72), Bytes("00072"));
    EXPECT_EQ(*BuildExecutePacket(159, "L1"), Bytes("00159L1"));
    EXPECT_EQ(*BuildItemSetPacket(32, "4"), Bytes("+0032\x08" "4"));
    const auto empty = BuildItemSetPacket(32, "");
    EXPECT_EQ(empty->size(), 6u);
    EXPECT_EQ(empty->back(), kItemSeparator);
    EXPECT_EQ(BuildTwoBytePacket(opcode::kTimeProgramStart, '1'), Bytes("x1"));
    EXPECT_FALSE(BuildNumberedPacket(opcode::kExecute, 10000));
    EXPECT_FALSE(BuildNumberedPacket(opcode::kExecute, -1));

    const auto date = BuildDateTimePacket("2026 12 18 05:30:00");
    ASSERT_TRUE(date);
    std::vector<std::uint8_t> expected = Bytes("+0094\x08" "2026 12 18 05:30:00");
    expected.push_back(0);
    EXPECT_EQ(*date, expected);
    EXPECT_EQ(date->size(), 26u);
    EXPECT_FALSE(BuildDateTimePacket("2026 12 18"));
}

TEST(InstrumentPacketTest, ChangeListsAndItemRecordsParseWithinTheirBounds)
{
    EXPECT_TRUE(ParseChangeList(Bytes("0056\x08")).empty()); // 5 bytes: invalid, ignored
    const auto records = ParseChangeList(Bytes("0056\x08" "11800\t0100\x08" "100\x08" "qual\tjunk\t0101\x08" "100"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].item, 56);
    EXPECT_EQ(records[0].value, "11800");
    EXPECT_EQ(records[1].qualifier, "qual");
    EXPECT_EQ(records[2].item, 101);

    const std::string longValue(70, 'v');
    const auto cut = ParseItemValueRecord(Bytes("0017\x08" + longValue + "\x08" "0123456789ABC"));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->value.size(), kMaxItemValueLength);
    EXPECT_EQ(cut->qualifier, "0123456789");
    EXPECT_FALSE(ParseItemValueRecord(Bytes("0017=5")));
}

TEST(InstrumentPacketTest, BannerServiceMessagesAndDataAnswers)
{
    std::vector<std::uint8_t> banner{1, 0, 'S', 'i', 'm', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0};
    const auto parsed = ParseBanner(banner);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->largeModel);
    EXPECT_EQ(parsed->identity, "Sim");
    EXPECT_EQ(parsed->typeCode, 2);
    banner.pop_back();
    EXPECT_FALSE(ParseBanner(banner));

    EXPECT_FALSE(ParseServiceMessages(std::vector<std::uint8_t>{0, 0, 5}));
    const auto messages = ParseServiceMessages(std::vector<std::uint8_t>{1, 12, 0x05, 0x01, 0, 0});
    ASSERT_TRUE(messages);
    ASSERT_EQ(messages->size(), 1u);
    EXPECT_EQ((*messages)[0].code, 0x105);

    const struct {
        std::vector<std::uint8_t> answer;
        DataAnswer kind;
    } cases[] = {{{0x94}, DataAnswer::NotReady},
                 {{0x95}, DataAnswer::EndOfData},
                 {{0xA4}, DataAnswer::UnknownMarker},
                 {{}, DataAnswer::Empty},
                 {{0x94, 0x00}, DataAnswer::Packet}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyDataAnswer(c.answer), c.kind);
    }
}

TEST(BackEndRecordsTest, ResultConventionOfTheEntry)
{
    std::uint32_t word = 77;
    tagIoCtrlStruct request;
    request.bytesReturned = &word;
    EXPECT_EQ(CompleteIoRequest(request, 22), 0u);
    EXPECT_EQ(word, 22u);
    EXPECT_EQ(CompleteIoRequest(request, 0), 1u);
    EXPECT_EQ(word, 0u);
}
