#include "engine/render/ImageScale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Tap {
    int index;
    float weight;  // share of the target pixel covered by source pixel `index`
};

// For each of `to` target pixels along one axis of `from` source pixels, the source pixels it
// covers and their weights (summing to 1).
std::vector<std::vector<Tap>> Taps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int t = 0; t < to; ++t) {
        const double lo = t * scale, hi = (t + 1) * scale;
        const int first = static_cast<int>(std::floor(lo));
        const int last = std::min(from - 1, static_cast<int>(std::ceil(hi)) - 1);
        for (int s = first; s <= last; ++s) {
            const double overlap = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
            if (overlap > 0) taps[t].push_back({s, static_cast<float>(overlap / scale)});
        }
    }
    return taps;
}

using Premultiplied = std::array<float, 4>;

}  // namespace

Image ResampleImage(const Image& source, int width, int height) {
    Image out;
    out.linearFilter = source.linearFilter;
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return out;
    out.Resize(width, height);
    const auto columns = Taps(source.width, width);
    const auto rows = Taps(source.height, height);

    // Horizontal pass into premultiplied floats (source rows x target columns).
    std::vector<Premultiplied> wide(static_cast<size_t>(source.height) * width);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < width; ++x) {
            Premultiplied sum{0, 0, 0, 0};
            for (const Tap& tap : columns[x]) {
                const uint8_t* p = source.At(tap.index, y);
                const float a = p[3] / 255.0f * tap.weight;
                for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0f * a;
                sum[3] += a;
            }
            wide[static_cast<size_t>(y) * width + x] = sum;
        }
    }
    // Vertical pass, then back to straight alpha.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Premultiplied sum{0, 0, 0, 0};
            for (const Tap& tap : rows[y]) {
                const Premultiplied& p = wide[static_cast<size_t>(tap.index) * width + x];
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * tap.weight;
            }
            uint8_t* q = out.At(x, y);
            const float a = std::clamp(sum[3], 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) {
                const float straight = a > 0 ? sum[c] / sum[3] : 0.0f;
                q[c] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
            }
            q[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    return out;
}

}  // namespace engine
