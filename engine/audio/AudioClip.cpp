/*
 * Makes clips from float or 16-bit samples, converts them back and measures their duration and
 * loudness. The constructor forces the rate and channel count into usable ranges, which the
 * divisions in length and frames rely on.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate,
                                                      int channels,
                                                      const std::vector<int16_t>& pcm) {
    std::vector<float> f(pcm.size());
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just under 1.
    for (size_t i = 0; i < pcm.size(); ++i) f[i] = static_cast<float>(pcm[i]) / 32768.0f;
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(f));
}

float AudioClip::length() const {
    return static_cast<float>(frames()) / static_cast<float>(sampleRate_);
}

std::vector<int16_t> AudioClip::ToInt16() const {
    std::vector<int16_t> out(samples_.size());
    // Clamping comes first so that 1.5 becomes 32767 instead of overflowing the 16-bit range; -1
    // becomes -32767.
    for (size_t i = 0; i < samples_.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

float AudioClip::Peak() const {
    float p = 0;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::Rms() const {
    // An empty clip would otherwise divide by zero.
    if (samples_.empty()) return 0;
    double sum = 0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

}  // namespace engine
