#pragma once
// Resampling an RGBA image to another size with a box filter: every target pixel is the
// average of the source area it covers, weighted by how much of each source pixel lies under
// it (so ratios like 832 -> 22 are exact, not rounded to whole pixels). Colours are averaged
// premultiplied by alpha: a transparent neighbour adds coverage, never a dark rim. Made for
// shrinking (icons from a large master); enlarging repeats pixels.
#include "engine/render/Image.h"

namespace engine {

Image ResampleImage(const Image& source, int width, int height);

}  // namespace engine
