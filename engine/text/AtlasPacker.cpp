/*
 * Places padded regions on shelves, trying existing pages in order and adding a page when none has
 * room. Images sit behind unique_ptr, so the page pointers in handed-out slots survive growth of
 * pages_, but not Clear.
 */
#include "engine/text/AtlasPacker.h"

namespace engine {

AtlasPacker::AtlasPacker(int pageSize, int padding, uint32_t clearRGBA)
    : pageSize_(pageSize), padding_(padding), clear_(clearRGBA) {}

bool AtlasPacker::AllocateIn(Page& page, int w, int h, int& x, int& y) {
    // Shelves: rows of regions of similar height. A region takes the first shelf that is
    // tall enough without wasting more than a third of it.
    for (Shelf& s : page.shelves) {
        // A shelf 30 high takes heights 20 to 30; 19 fails, since 57 is below 60.
        if (h <= s.height && h * 3 >= s.height * 2 && s.x + w <= pageSize_) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    }
    if (page.nextY + h > pageSize_ || w > pageSize_) return false;
    page.shelves.push_back(Shelf{page.nextY, h, w});
    x = 0;
    y = page.nextY;
    page.nextY += h;
    return true;
}

bool AtlasPacker::Allocate(int width, int height, Slot& out) {
    const int w = width + padding_ * 2;
    const int h = height + padding_ * 2;
    if (w > pageSize_ || h > pageSize_ || width <= 0 || height <= 0) return false;
    int x = 0, y = 0;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (AllocateIn(pages_[i], w, h, x, y)) {
            out = Slot{pages_[i].image.get(),
                       static_cast<int>(i),
                       x + padding_,
                       y + padding_,
                       width,
                       height};
            return true;
        }
    }
    Page p;
    p.image = std::make_unique<Image>();
    p.image->Resize(pageSize_, pageSize_);
    if (clear_ != 0) {
        uint8_t* px = p.image->pixels.data();
        // The low byte comes first: 0x00FFFFFF writes 255, 255, 255, 0.
        for (size_t i = 0, n = p.image->pixels.size(); i < n; i += 4)
            for (int c = 0; c < 4; ++c) px[i + c] = static_cast<uint8_t>(clear_ >> (8 * c));
    }
    pages_.push_back(std::move(p));
    Page& page = pages_.back();
    // The result can be ignored: the size check above ensures that the region fits an empty page.
    AllocateIn(page, w, h, x, y);
    out = Slot{page.image.get(),
               static_cast<int>(pages_.size() - 1),
               x + padding_,
               y + padding_,
               width,
               height};
    return true;
}

}  // namespace engine
