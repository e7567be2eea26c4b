// The client model: what counts as a change, the word tables, the dump and
// the list's differences by name.

#include "firewall/modules/src/network/ODDNS.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// SaveState makes these values the reference, so a test that edits the client afterwards compares
// the edit with them.
std::unique_ptr<TDynDNSClient> Home()
{
    auto client = std::make_unique<TDynDNSClient>("home");
    client->UserName = "Alice";
    client->Password = "Secret1";
    client->HostName = "gate.example.net";
    client->SaveState();
    return client;
}

TEST(DDNSClientTest, WhatCountsAsAChange)
{
    const std::pair<const char*, std::function<void(TDynDNSClient&)>> cases[] = {
        {"password in another case", [](TDynDNSClient& c) { c.Password = "secret1"; }},
        {"login in another case", [](TDynDNSClient& c) { c.UserName = "alice"; }},
        {"reset asked", [](TDynDNSClient& c) { c.ResetPending = true; }},
        {"option", [](TDynDNSClient& c) { c.Options |= TDDNSClient::kOfflineOption; }},
        {"renewal", [](TDynDNSClient& c) { c.RenewInterval = 600; }},
        {"protocol", [](TDynDNSClient& c) { c.Protocol = 1; }},
        {"server", [](TDynDNSClient& c) { c.Server = "updater"; }},
    };
    // Every case starts from a fresh client, so one change cannot hide behind an earlier one.
    for (const auto& [what, change] : cases) {
        auto client = Home();
        change(*client);
        EXPECT_FALSE(client->Equals(client->GetReference(), false)) << what;
    }
    // The counterpart of the cases above: letter case matters in the login and password but not in
    // the name and host, and the status, broken code and interface are left out of the comparison.
    const std::pair<const char*, std::function<void(TDynDNSClient&)>> same[] = {
        {"name in another case", [](TDynDNSClient& c) { c.Name = "HOME"; }},
        {"host in another case", [](TDynDNSClient& c) { c.HostName = "GATE.example.net"; }},
        {"status and interface", [](TDynDNSClient& c) { c.DynamicStatus = 5, c.BrokenCode = 2, c.Interface = "out"; }},
    };
    for (const auto& [what, change] : same) {
        auto client = Home();
        change(*client);
        EXPECT_TRUE(client->Equals(client->GetReference(), false)) << what;
    }
}

TEST(DDNSClientTest, WordsReadWithoutRegardToCase)
{
    EXPECT_EQ(DDNSWordIndex(DDNSServiceWords(), "STATDNS"), 3);
    EXPECT_EQ(DDNSWordIndex(DDNSServiceWords(), "Custom"), 2);
    EXPECT_EQ(DDNSWordIndex(DDNSProtocolWords(), "ftp"), 0);
    EXPECT_EQ(DDNSWordIndex(DDNSProtocolWords(), "https"), 2);
    // An empty provider word has its own place, index 0.
    EXPECT_EQ(DDNSWordIndex(DDNSProviderWords(), ""), 0);
}

TEST(DDNSClientTest, TheDumpMasksThePassword)
{
    const auto lines = Home()->Dump();
    EXPECT_EQ(lines.front(), "## TDynDNSClient");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "## Password : *******"), lines.end());
    // Looks through all lines, so the password cannot slip out under another label either.
    for (const auto& line : lines)
        EXPECT_EQ(line.find("Secret1"), std::string::npos) << line;
}

TEST(DDNSClientTest, ACloneKeepsValuesAndReference)
{
    auto client = Home();
    // Edited after SaveState, so the current value and the reference differ and the clone must
    // carry both. The cast shows that it also keeps the derived type.
    client->Password = "changed";
    const auto clone = client->Clone();
    EXPECT_NE(dynamic_cast<TDynDNSClient*>(clone.get()), nullptr);
    EXPECT_TRUE(clone->Equals(*client, true));
    EXPECT_EQ(clone->GetReference().Password, "Secret1");
}

TEST(DDNSConfigListTest, DiffByName)
{
    TDDNSConfigList list(true);
    list.Add(Home());
    // A plain TDDNSClient with provider 0, in contrast to the TDynDNSClient from Home; this is why
    // DynDNSClients counts one below.
    list.Add(std::make_unique<TDDNSClient>("office", 0));
    list.Add(std::make_unique<TDDNSClient>("lab", 0));
    list.SaveState();
    EXPECT_FALSE(list.HasChanges());
    list[0].Password = "other";
    // Index 2 is "lab". Its removal leaves home and office, so LAB2 takes index 2 next, and the
    // lookup of "lab2" finds it there whatever the case.
    list.Remove(list[2]);
    list.Add(std::make_unique<TDDNSClient>("LAB2", 0));
    std::vector<TDDNSClient*> added, modified, removed;
    // The saved reference is the old side and the list the new one: LAB2 is added, home modified
    // by its password, lab removed, and the untouched office appears in none of the three.
    list.Reference()->Diff(list, added, modified, removed);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->Name, "LAB2");
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0]->Name, "home");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->Name, "lab");
    EXPECT_EQ(list.IndexOfName("lab2"), 2);
    EXPECT_EQ(list.DynDNSClients().size(), 1u);
    EXPECT_EQ(list.Dump().back(), "## home office LAB2");
}

} // namespace
