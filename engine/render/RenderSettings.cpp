/*
 * Keeps one settings object, built on first use; resetting assigns the defaults into it, so
 * references stay valid.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() {
    Get() = RenderSettings();
}

}  // namespace engine
