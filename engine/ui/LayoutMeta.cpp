/*
 * Keeps the JSON on the heap so the header needs only forward declarations; a new object holds
 * null, meaning no windowInfo.
 */
#include "engine/ui/LayoutMeta.h"

#include <nlohmann/json.hpp>

namespace engine {

LayoutMeta::LayoutMeta() : windowInfo_(std::make_unique<nlohmann::json>()) {}
LayoutMeta::~LayoutMeta() = default;

const nlohmann::json& LayoutMeta::windowInfo() const {
    return *windowInfo_;
}
bool LayoutMeta::hasWindowInfo() const {
    return !windowInfo_->is_null();
}
void LayoutMeta::SetWindowInfo(const nlohmann::json& info) {
    *windowInfo_ = info;
}

}  // namespace engine
