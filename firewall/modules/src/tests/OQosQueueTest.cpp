// The QoS queues: bandwidth values, the validity of a queue against the
// bandwidth reference, default names, the list entries read into queues and
// the change tracking against the reference copy.

#include "firewall/modules/src/rules/OQos.h"

#include "commonlib/ZelSection.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TQosBandwidth Kb(uint32_t amount)
{
    return {amount, false};
}

TQosBandwidth Pc(uint32_t amount)
{
    return {amount, true};
}

TEST(OQosQueue, BandwidthTextDisplayAndComparison)
{
    struct Read {
        const char* text;
        TQosBandwidth value;
    };
    const Read reads[] = {{"", Kb(9)},      {"500", Kb(500)}, {"50%", Pc(50)}, {"150%", Pc(100)},
                          {"%", Pc(9)},     {"abc", Kb(9)},   {"x%", Pc(9)},   {"4294967295", Kb(4294967295u)}};
    for (const Read& r : reads) {
        SCOPED_TRACE(r.text);
        const TQosBandwidth value = QosBandwidthFromText(r.text, 9);
        EXPECT_TRUE(SameQosBandwidth(value, r.value)) << value.Amount << (value.IsPercent ? "%" : "");
    }
    EXPECT_EQ(QosBandwidthFromText("abc", 0).Amount, 0u);

    struct Show {
        TQosBandwidth value;
        const char* text;
        const char* display;
    };
    const Show shows[] = {{Kb(999), "999", "999Kb"}, {Kb(1000), "1000", "1Mb"},  {Kb(1234), "1234", "1.2Mb"},
                          {Kb(1500), "1500", "1.5Mb"}, {Kb(2000), "2000", "2Mb"}, {Pc(40), "40%", "40%"},
                          {Kb(0), "0", "0Kb"}};
    for (const Show& s : shows) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(QosBandwidthToText(s.value), s.text);
        EXPECT_EQ(QosBandwidthToDisplay(s.value), s.display);
    }
    EXPECT_EQ(MakeQosBandwidth(250, true).Amount, 100u);
    EXPECT_EQ(MakeQosBandwidth(250, false).Amount, 250u);

    struct Order {
        TQosBandwidth a, b;
        uint32_t reference;
        int sign;
    };
    const Order orders[] = {{Kb(100), Kb(200), 0, -1}, {Pc(60), Kb(500), 800, -1}, {Pc(60), Kb(500), 1000, 1},
                            {Pc(1), Kb(4000000), 0, 1}, {Kb(500), Pc(50), 1000, 0}, {Pc(20), Pc(30), 0, -1}};
    for (const Order& o : orders) {
        const int32_t result = CompareQosBandwidth(o.a, o.b, o.reference);
        EXPECT_EQ((result > 0) - (result < 0), o.sign) << o.a.Amount << " vs " << o.b.Amount << " ref " << o.reference;
    }
}

TEST(OQosQueue, ValidityFollowsTheBandwidthReference)
{
    struct Case {
        const char* name;
        TQosBandwidth min, max;
        uint32_t reference;
        bool valid;
    };
    const Case cases[] = {
        {"percent under the maximum", Pc(60), Kb(500), 800, true},
        {"percent above the maximum", Pc(60), Kb(500), 1000, false},
        {"percent without reference", Pc(60), Kb(500), 0, false},
        {"no maximum", Kb(900000), Kb(0), 0, true},
        {"minimum above maximum", Kb(600), Kb(500), 0, false},
        {"absolute without reference", Kb(100), Kb(500), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQosConfig config;
        config.Bandwidth = c.reference;
        TQosId* queue = config.AddQId("web", qtCbq);
        queue->CbqMin = c.min;
        queue->CbqMax = c.max;
        EXPECT_EQ(queue->IsValid(), c.valid);
        queue->CbqMinRev = c.min;
        queue->CbqMaxRev = c.max;
        queue->CbqMin = Kb(0);
        EXPECT_EQ(queue->IsValid(), c.valid) << "the reverse direction";
    }
    TQosConfig config;
    EXPECT_TRUE(config.AddQId("p", qtPriq)->IsValid());
    EXPECT_TRUE(config.AddQId("m", qtMonitoring)->IsValid());
    TQosId alone(nullptr, qtPriq, "alone");
    EXPECT_FALSE(alone.IsValid()) << "a queue belongs to a configuration";

    // The reference set to 0 while a queue uses a percentage makes it invalid.
    TQosId* web = config.AddQId("web", qtCbq);
    config.Bandwidth = 1000;
    config.Commit();
    web->SetBdwProp(qpMax, Kb(500));
    web->SetBdwProp(qpMin, Pc(10));
    EXPECT_TRUE(config.InvalidQueues()->empty());
    config.SetBandwidth(0);
    EXPECT_EQ(*config.InvalidQueues(), std::vector<TQosId*>{web});
    EXPECT_FALSE(web->CachedValid);
}

TEST(OQosQueue, NamesAndDefaultNames)
{
    struct Case {
        const char* name;
        bool length, chars, word, reserved;
    };
    const Case cases[] = {
        {"web_1-a", true, true, true, true}, {"", false, true, true, true},      {"abcdefghij", false, true, true, true},
        {"a b", true, false, true, true},    {"ANY", true, true, false, false},  {"1abc", true, true, true, false},
        {"Global_x", true, true, true, false}, {"w\"eb", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TQosId::IsNameLengthValid(c.name), c.length);
        EXPECT_EQ(TQosId::AreNameCharsValid(c.name), c.chars);
        EXPECT_EQ(TQosId::IsNotReservedWord(c.name), c.word);
        EXPECT_EQ(TQosId::IsNotReservedName(c.name), c.reserved);
        EXPECT_EQ(TQosId::IsValidName(c.name), c.length && c.chars && c.word && c.reserved);
    }
    TQosConfig config;
    config.AddQId("PriQ_01", qtPriq);
    EXPECT_EQ(config.NextDefaultName(qtPriq), "PriQ_01");
    EXPECT_FALSE(config.IsNameAvailable("priq_01"));
    EXPECT_EQ(config.NextDefaultName(qtPriq), "PriQ_02");
    EXPECT_TRUE(config.IsNameAvailable("PriQ_02"));
    EXPECT_EQ(config.NextDefaultName(qtMonitoring), "Mon_01");
    for (int i = 0; i < 98; ++i)
        config.NextDefaultName(qtCbq);
    EXPECT_EQ(config.NextDefaultName(qtCbq), "CBQ_99");
    EXPECT_EQ(config.NextDefaultName(qtCbq), "CBQ_100");
    config.Clear();
    EXPECT_EQ(config.NextDefaultName(qtCbq), "CBQ_01");
}

TEST(OQosQueue, ListEntriesOfBothForms)
{
    struct Case {
        const char* name;
        std::vector<std::string> fields;
        TQueueType type;
        uint8_t priority;
        TQosBandwidth min, max, minRev, maxRev;
        TColor color;
    };
    const Case cases[] = {
        {"priority", {"priq", "2", "10", "20", "FF8000"}, qtPriq, 2, Kb(0), Kb(1), Kb(0), Kb(1), 0x0080FF},
        {"priority without rate", {"PriQ", "x"}, qtPriq, 7, Kb(0), Kb(1), Kb(0), Kb(1), 0},
        {"class based", {"CBQ", "100", "50%", "10", "0", "5", "6", "00FF00"}, qtCbq, 7, Kb(100), Pc(50), Kb(10),
         Kb(0), 0x00FF00},
        {"all zero: monitoring", {"CBQ", "0", "0", "0", "0"}, qtMonitoring, 7, Kb(0), Kb(1), Kb(0), Kb(1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQosConfig config;
        config.Bandwidth = 1000;
        TQosId* queue = config.AddQId("q", qtNone);
        TStringList fields;
        for (const std::string& f : c.fields)
            fields.Add(f);
        queue->FromStrings(fields);
        EXPECT_EQ(queue->QueueType, c.type);
        EXPECT_EQ(queue->PriqPri, c.priority);
        EXPECT_TRUE(SameQosBandwidth(queue->CbqMin, c.min));
        EXPECT_TRUE(SameQosBandwidth(queue->CbqMax, c.max));
        EXPECT_TRUE(SameQosBandwidth(queue->CbqMinRev, c.minRev));
        EXPECT_TRUE(SameQosBandwidth(queue->CbqMaxRev, c.maxRev));
        EXPECT_EQ(queue->Color, c.color);
        EXPECT_TRUE(config.InvalidQueues()->empty());
    }
    struct Bad {
        std::vector<std::string> fields;
        const char* error;
    };
    const Bad bads[] = {
        {{}, "TQosId.FromStrings - no value to parse"},
        {{"PriQ"}, "TQosId.FromStrings - Priq field(s) missing"},
        {{"CBQ", "1", "2", "3"}, "TQosId.FromStrings - Cbq field(s) missing"},
        {{"Monitoring", "0", "0", "0", "0"}, "TQosId.FromStrings - invalid queue type found"},
    };
    for (const Bad& b : bads) {
        TQosConfig config;
        TStringList fields;
        for (const std::string& f : b.fields)
            fields.Add(f);
        try {
            config.AddQId("q", qtNone)->FromStrings(fields);
            ADD_FAILURE() << b.error;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), b.error);
        }
    }

    TSections answer;
    answer.SetTextStr("[web]\nName=web2\nType=CBQ\nMin=10%\nMax=800\nMin_rev=0\nMax_rev=0\nLength=4\nColor=0000FF\n"
                      "Comment=site\n[voip]\nType=PriQ\nPriority=1\n[odd]\nType=Monitoring\n");
    TQosConfig config;
    TQosId* web = config.AddQId("web", qtNone);
    web->ValuesFromSection("web", answer);
    EXPECT_EQ(web->IdName, "web");
    EXPECT_EQ(web->Name, "web2");
    EXPECT_EQ(web->Comment, "site");
    EXPECT_EQ(web->QueueType, qtCbq);
    EXPECT_TRUE(SameQosBandwidth(web->CbqMin, Pc(10)));
    EXPECT_EQ(web->Length, 4u);
    EXPECT_EQ(web->Color, 0xFF0000);
    TQosId* voip = config.AddQId("voip", qtNone);
    voip->ValuesFromSection("voip", answer);
    EXPECT_EQ(voip->PriqPri, 1);
    EXPECT_THROW(config.AddQId("odd", qtNone)->ValuesFromSection("odd", answer), std::runtime_error);
}

TEST(OQosQueue, ChangesAgainstTheReference)
{
    TQosConfig config;
    config.DropPolicyNames = TStringList{"red", "tail"};
    TQosId* web = config.AddQId("web", qtPriq);
    TQosId* old = config.AddQId("old", qtCbq);
    config.AddQId("mon", qtMonitoring);
    config.Commit();
    EXPECT_FALSE(config.IsModified(false));
    EXPECT_FALSE(config.IsModified(true));
    EXPECT_EQ(config.TypeList(qtPriq), std::vector<TQosId*>{web});

    web->SetStrProp(qpName, "WEB");
    EXPECT_FALSE(config.IsModified(false)) << "a change of letter case only";
    web->SetPriProp(2);
    EXPECT_TRUE(config.HasFlag(TQosConfig::kEntriesChanged));
    web->SetPriProp(7);
    EXPECT_TRUE(config.IsModified(false)) << "flags stay";
    EXPECT_FALSE(config.IsModified(true)) << "nothing differs";

    web->SetPriProp(2);
    config.Extract(old).reset();
    TQosId* voip = config.AddQId("voip", qtPriq);
    TQosId* mon = config.GetItem(config.IndexOfName("mon"));
    mon->SetStrProp(qpName, "watch"); // a new name: removed and added
    ASSERT_TRUE(config.IsModified(true));
    const auto names = [](const std::vector<TQosId*>& list) {
        std::vector<std::string> out;
        for (const TQosId* q : list)
            out.push_back(q->Name);
        return out;
    };
    EXPECT_EQ(names(config.DiffList(TQosListKind::qlAppend)), (std::vector<std::string>{"voip", "watch"}));
    EXPECT_EQ(names(config.DiffList(TQosListKind::qlUpdate)), std::vector<std::string>{"web"});
    EXPECT_EQ(names(config.DiffList(TQosListKind::qlDelete)), (std::vector<std::string>{"mon", "old"}));
    EXPECT_EQ(config.DiffList(TQosListKind::qlDelete)[1]->Config, config.Reference());
    EXPECT_EQ(config.TypeList(qtPriq), (std::vector<TQosId*>{voip, web}));

    config.SetDrop(2);
    EXPECT_EQ(config.DropPolicy, -1) << "no such policy";
    EXPECT_TRUE(config.HasFlag(TQosConfig::kDropChanged));
    config.SetDrop(0);
    EXPECT_FALSE(config.HasFlag(TQosConfig::kDropChanged));
    config.SetBandwidth(64);
    EXPECT_TRUE(config.HasFlag(TQosConfig::kBandwidthChanged));
    config.SetBandwidth(0);
    EXPECT_FALSE(config.HasFlag(TQosConfig::kBandwidthChanged));
    EXPECT_THROW(web->SetBdwProp(qpMin, Kb(1)), std::logic_error);
}

} // namespace
