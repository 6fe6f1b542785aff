#pragma once
// A sound held in memory: interleaved float samples in [-1, 1] at a sample rate, with one
// or two channels. Clips are immutable once made and shared between players.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // From 16-bit PCM.
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate,
                                                      int channels,
                                                      const std::vector<int16_t>& pcm);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    size_t frames() const {
        return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0;
    }
    float length() const;  // seconds
    const std::vector<float>& samples() const { return samples_; }

    std::vector<int16_t> ToInt16() const;
    float Peak() const;
    float Rms() const;

  private:
    std::string name_;
    int sampleRate_ = 44100;
    int channels_ = 1;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
