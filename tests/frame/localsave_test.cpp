/*
 * Pins how LocalSave, the Prefs store and the CloudSaveMgr document stay in step. Reading a key
 * with the last argument true registers it; later writes to that key then show up in the document
 * as strings, while other keys live in Prefs alone. LoadData goes the other way and writes
 * document values back to Prefs, for registered keys only. The last test replaces the manager's
 * callbacks to count uploads against the cooldown and the ad guard.
 */
#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "frame/CloudSaveMgr.h"
#include "frame/LocalSave.h"
#include "support/GameTest.h"

using LocalSaveTest = GameTest;

TEST_F(LocalSaveTest, BoolIsTrueOnlyForOne) {
    engine::Prefs::Get().SetInt("flag", 2);
    // The default true is not used here: it applies to an absent key, while a stored 2 is simply
    // not 1 and reads as false.
    EXPECT_FALSE(LocalSave::GetBool("flag", true));
    LocalSave::SetBool("flag", true);
    EXPECT_EQ(engine::Prefs::Get().GetInt("flag"), 1);
    EXPECT_TRUE(LocalSave::GetBool("absent", true));
}

TEST_F(LocalSaveTest, OnlyKeysReadWithSaveDataReachTheDocument) {
    LocalSave::SetString("Gold", "100");  // written before any cloud read: not in the document
    EXPECT_EQ(CloudSaveMgr::Instance().Find("Gold"), nullptr);
    EXPECT_EQ(LocalSave::GetString("Gold", "0", true), "100");
    LocalSave::GetString("Gold", "5", true);  // a second read keeps the first registration
    LocalSave::SetString("Gold", "250");
    LocalSave::GetInt("1_Floor_1", 0, true);
    LocalSave::SetInt("1_Floor_1", 3);
    LocalSave::GetFloat("17_FloorCardProfit", 0, true);
    LocalSave::SetFloat("17_FloorCardProfit", 0.5f);
    LocalSave::GetBool("1_Floor_1_Inter", false, true);
    LocalSave::SetInt("5_UpgradeLv", 2);  // never read with the flag
    // ordered_json keeps the order of the text, so the comparison also pins registration order.
    // The bool was never set, so its entry comes from the default of the read.
    const auto doc = nlohmann::ordered_json::parse(CloudSaveMgr::Instance().GetDataJson());
    EXPECT_EQ(doc.dump(), R"({"Gold":"250","1_Floor_1":"3","17_FloorCardProfit":"0.5","1_Floor_1_Inter":"False"})");
}

TEST_F(LocalSaveTest, RestoreWritesRegisteredKeysByKindAndSkipsWhatDoesNotParse) {
    LocalSave::GetInt("CurWorldID", 0, true);
    LocalSave::GetInt("1_Floor_2", 4, true);
    // Stores 4 explicitly, so the check after the restore reads a kept value and not a default.
    LocalSave::SetInt("1_Floor_2", 4);
    LocalSave::GetBool("OpenSound", true, true);
    LocalSave::GetString("Gold", "0", true);
    LocalSave::SetInt("5_UpgradeLv", 2);
    CloudSaveMgr::Instance().LoadData(
        R"({"CurWorldID":"102","1_Floor_2":"1.5","OpenSound":"false","Gold":"1000","5_UpgradeLv":"9"})");
    EXPECT_EQ(engine::Prefs::Get().GetInt("CurWorldID"), 102);
    EXPECT_EQ(engine::Prefs::Get().GetInt("1_Floor_2"), 4) << "1.5 does not parse as an int: the store keeps 4";
    EXPECT_EQ(CloudSaveMgr::Instance().Find("1_Floor_2")->value, "4")
        << "and the document keeps describing the store, so the next upload does not lose the 4";
    // The default 7 tells a restored 0 from an absent key.
    EXPECT_EQ(engine::Prefs::Get().GetInt("OpenSound", 7), 0);
    EXPECT_EQ(engine::Prefs::Get().GetString("Gold"), "1000");
    EXPECT_EQ(engine::Prefs::Get().GetInt("5_UpgradeLv"), 2) << "unregistered keys are ignored";
}

TEST_F(LocalSaveTest, BadDocumentsWriteNothing) {
    LocalSave::GetString("Gold", "7", true);
    LocalSave::SetString("Gold", "7");
    // Nothing at all, two valid JSON values that are no object, a cut-off object, and a text one
    // byte over the limit.
    const std::vector<std::string> bads = {"", "[]", "\"Gold\"", "{\"Gold\":", std::string(CloudSaveMgr::kMaxDocumentBytes + 1, ' ')};
    for (const std::string& bad : bads) {
        CloudSaveMgr::Instance().LoadData(bad);
        EXPECT_EQ(engine::Prefs::Get().GetString("Gold"), "7");
    }
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "not a JSON object"));
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "larger than any save"));
}

TEST_F(LocalSaveTest, UploadCooldownAndAdGuard) {
    int uploads = 0;
    bool watching = false;
    CloudSaveMgr& m = CloudSaveMgr::Instance();
    // Counts the call and never runs the completion function it receives, so the counts below do
    // not rely on an upload finishing.
    m.upload = [&](std::function<void()>) { ++uploads; };
    m.watchingAd = [&] { return watching; };
    m.SaveToCloud(false);
    m.SaveToCloud(false);
    EXPECT_EQ(uploads, 1) << "a second automatic upload inside 600 s is skipped";
    // 2404 frames of 0.25 s make 601 s, one past the cooldown; 0.25 is exact in binary, so the sum
    // does not drift.
    for (int i = 0; i < 2404; ++i) {  // 601 s of frames
        RunFrames(1, 0.25f);
        m.Update();
    }
    m.SaveToCloud(false);
    EXPECT_EQ(uploads, 2);
    m.SaveToCloud(true);
    EXPECT_EQ(uploads, 3) << "a forced upload ignores the cooldown";
    watching = true;
    m.SaveToCloud(true);
    EXPECT_EQ(uploads, 3) << "never while an ad plays";
}
