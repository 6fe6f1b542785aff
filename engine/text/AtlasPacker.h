#pragma once
// Packs rectangles into fixed-size RGBA pages that are added as they fill up. Glyphs and
// painted sprites live in such pages; a page never moves or grows, so texture coordinates
// handed out once stay valid.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class AtlasPacker {
  public:
    struct Slot {
        Image* page = nullptr;
        int pageIndex = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };

    // New pages are filled with clearRGBA (R in the low byte): glyph pages are white with zero
    // alpha, so filtering at glyph edges never pulls in a dark rim.
    explicit AtlasPacker(int pageSize = 1024, int padding = 2, uint32_t clearRGBA = 0);

    // Finds room for a width x height region (plus padding around it). False when the
    // region is larger than a page.
    bool Allocate(int width, int height, Slot& out);

    int pageSize() const { return pageSize_; }
    size_t pageCount() const { return pages_.size(); }
    const Image* page(size_t index) const { return pages_[index].image.get(); }
    Image* page(size_t index) { return pages_[index].image.get(); }
    void Clear() { pages_.clear(); }

  private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::unique_ptr<Image> image;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool AllocateIn(Page& page, int w, int h, int& x, int& y);

    int pageSize_;
    int padding_;
    uint32_t clear_;
    std::vector<Page> pages_;
};

}  // namespace engine
