#pragma once
// Another device's upload to the shared cloud folder: `bytes` become the data of the saved
// game "game_save_name", described `description`. `runFrames(n)` lets the service answer.
//
//     UploadFromAnotherDevice("{\"Gold\":\"1000\"}", "12/31/2025", [](int n) { RunFrames(n); });
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/SavedGames.h"

template <typename RunFrames>
void UploadFromAnotherDevice(const std::string& bytes, const std::string& description,
                             RunFrames runFrames) {
    engine::SavedGames& service = engine::SavedGames::Get();
    std::optional<engine::SavedGames::Metadata> game;
    service.OpenWithAutomaticConflictResolution(
        "game_save_name", [&](auto, const engine::SavedGames::Metadata* m) {
            if (m) game = *m;
        });
    runFrames(5);
    ASSERT_TRUE(game);
    engine::SavedGames::MetadataUpdate update;
    update.description = description;
    service.CommitUpdate(*game, update, std::vector<uint8_t>(bytes.begin(), bytes.end()),
                         nullptr);
    runFrames(5);
}
