/*
 * Checks how the answer about a crypto card is decoded and how its container refreshes itself. The
 * record tests decode fixed answers through decodeInThread(). The container tests change the
 * emulated appliance through scenario(), feed the properties first, because these tell whether
 * there is a card, and then refresh the container and look at the queries sent, the signal and the
 * card kept.
 */
#include "crosspgui/kinds/system/ClientCryptoCardContainer.h"
#include "crosspgui/kinds/system/CryptoCard.h"
#include "crosspgui/tests/DecodeInThread.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using CryptoCardRecordTest = DecoderThreadTest;

TEST_F(CryptoCardRecordTest, DecodesTheCountersAndTellsAnError)
{
    struct Case {
        const char* answer;
        bool state;
        bool error;
    };
    // Section and key names are read whatever their capitals. The error does not depend on the
    // state: a running card can report one, and an empty answer leaves both false.
    const Case cases[] = {
        {"[Global]\nState=1\nLibraryVersion=4.2\n", true, false},   // a version is no error
        {"[global]\nstate=0\nIntError=bus fault\n", false, true},
        {"[Global]\nState=1\nSymError=AES engine stalled\n", true, true},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CryptoCard card;
        ASSERT_TRUE(decodeInThread(card, c.answer, 0));
        EXPECT_EQ(card.state, c.state);
        EXPECT_EQ(card.hasError(), c.error);
    }
    CryptoCard card;
    // RNG and DES stand in both sections with different values, so a decoder that ignored the
    // section would mix them up.
    ASSERT_TRUE(decodeInThread(card, "[Flow]\nRNG=4096\nDES=x\n[Request]\nRNG=16\nDH=3\nRSA=5\nDES=250\n", 0));
    EXPECT_EQ(card.rngFlow, 4096);
    EXPECT_EQ(card.desFlow, 0);   // not a number
    EXPECT_EQ(card.rngRequests, 16);
    EXPECT_EQ(card.dhRequests, 3);
    EXPECT_EQ(card.rsaRequests, 5);
    EXPECT_EQ(card.desRequests, 250);
}

namespace {

class CryptoCardContainerTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        card = kind<ClientCryptoCardContainer>(SystemViews::CryptoCardRow);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // pointer unchecked.
        ASSERT_TRUE(card);
    }
    // Must come before the card is refreshed, since the container goes by the properties it was
    // last fed.
    bool propertiesSay(bool hasCard)
    {
        scenario().properties().setProperty("CryptoCard", hasCard ? "1" : "0");
        return fed({SystemViews::PropertiesRow});
    }
    // Other kinds may send commands in the same span, so only the card's own query is picked out.
    static std::vector<std::string> cardQueries(const std::vector<std::string>& lines)
    {
        std::vector<std::string> queries;
        for (const std::string& line : lines) {
            if (line == "monitor cryptocard all")
                queries.push_back(line);
        }
        return queries;
    }

    ClientCryptoCardContainer* card = nullptr;
};

} // namespace

// Without a card nothing is asked, and the kind is fed all the same.
TEST_P(CryptoCardContainerTest, AnApplianceWithoutCardIsAskedNothing)
{
    EXPECT_EQ(card->kind(), 24);
    EXPECT_EQ(card->period(), 180);
    ASSERT_TRUE(propertiesSay(false));
    const size_t from = mark();
    ASSERT_TRUE(refreshed(card));
    EXPECT_TRUE(cardQueries(commandsSince(from)).empty());
    EXPECT_TRUE(card->isFed());
}

// The card's answer is published; "no card" (00104600) ends quietly and
// another refusal ends changed, both keeping the card shown.
TEST_P(CryptoCardContainerTest, TheCardIsPublishedAndKeptOnFailures)
{
    ASSERT_TRUE(propertiesSay(true));
    scenario().cryptoCard().setErrors("", "AES engine stalled");
    ASSERT_TRUE(refreshed(card));
    EXPECT_TRUE(card->card().state);
    EXPECT_EQ(card->card().symError, "AES engine stalled");
    EXPECT_TRUE(card->card().hasError());
    EXPECT_EQ(card->card().libraryVersion, "4.2.1");
    EXPECT_EQ(card->card().desRequests, 250);

    struct Case {
        bool missing;
        bool refused;
        bool changed;
    };
    // Each case sets both switches, so the second one has the card back and meets the refusal
    // alone.
    const Case cases[] = {{true, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        scenario().cryptoCard().setMissing(c.missing);
        scenario().refuse("monitor cryptocard all", c.refused);
        QSignalSpy changed(card, &ClientDataTemplate::dataChanged);
        ASSERT_TRUE(refreshed(card));
        // One signal per refresh, also on a failure; its argument tells the quiet end from the
        // changed one.
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed.at(0).at(0).toBool(), c.changed);
        // Still the 250 from the successful answer: neither failure may reset the record.
        EXPECT_EQ(card->card().desRequests, 250);
        EXPECT_TRUE(card->isFed());
    }
}

INSTANTIATE_TEST_SUITE_P(CommandSets, CryptoCardContainerTest, ::testing::Values(9));
