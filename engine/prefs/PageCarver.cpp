/*
 * Recovers preference rows from the raw pages of a SQLite image, so that rows can be found even
 * when the links between pages are broken. Carve goes through the pages in number order and hands
 * the candidates to CarvePage, which has Pages gather the payload of a cell and DecodeRow turn it
 * into a key and a value. Pages and Column hold bare pointers into buffers they do not own, so the
 * image and the payload string must outlive them.
 */
#include "engine/prefs/PageCarver.h"

#include <cstring>
#include <vector>

namespace engine {
namespace {
constexpr unsigned char kInteriorIndex = 2;
constexpr unsigned char kInteriorTable = 5;
constexpr unsigned char kLeafIndex = 10;
constexpr unsigned char kLeafTable = 13;
// Rows of the store are short; a payload claiming more is damage, not data.
constexpr uint64_t kMaxPayload = 1u << 24;

uint32_t Big16(const unsigned char* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t Big32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// A variable-length integer: bytes used, 0 when it runs past `end`.
size_t Varint(const unsigned char* p, const unsigned char* end, uint64_t& v) {
    // Each of the first eight bytes gives seven bits, with the high bit set when more follow; a
    // ninth gives all eight, which makes 8 * 7 + 8 = 64 bits. The bytes 0x81 0x00 give (1 << 7) |
    // 0 = 128 and a return value of 2.
    v = 0;
    for (size_t i = 0; i < 9; ++i) {
        if (p + i >= end) return 0;
        if (i == 8) {
            v = (v << 8) | p[i];
            return 9;
        }
        v = (v << 7) | (p[i] & 0x7f);
        if ((p[i] & 0x80) == 0) return i + 1;
    }
    return 0;
}

// Page numbers start at 1, as in the file format, and Page returns null for 0 or a number past the
// end, so a damaged link shows up as null. A partial page at the end is not counted: 10000 bytes
// with 4096-byte pages make a count of 2.
class Pages {
  public:
    Pages(const std::string& image, uint32_t pageSize)
        : base_(reinterpret_cast<const unsigned char*>(image.data())),
          pageSize_(pageSize),
          count_(pageSize ? static_cast<uint32_t>(image.size() / pageSize) : 0) {
        usable_ = pageSize_;
        // The 16 bytes compared include the terminating zero. Byte 20 is the space reserved at the
        // end of each page, so 4096 with 32 reserved leaves 4064 usable. Without a valid header
        // the whole page counts as usable and no page counts as free.
        if (count_ > 0 && std::memcmp(base_, "SQLite format 3", 16) == 0) {
            headerValid_ = true;
            if (base_[20] < pageSize_ / 2) usable_ = pageSize_ - base_[20];
        }
    }
    uint32_t count() const { return count_; }
    uint32_t usable() const { return usable_; }
    const unsigned char* Page(uint32_t n) const {
        return n >= 1 && n <= count_ ? base_ + static_cast<size_t>(n - 1) * pageSize_ : nullptr;
    }

    // Pages on the free list (trunks and leaves), when page 1 says where it is.
    std::vector<bool> FreePages() const {
        std::vector<bool> free(count_ + 1, false);
        if (!headerValid_) return free;
        uint32_t trunk = Big32(base_ + 32);
        // A damaged list may loop, so the walk stops at a trunk already marked, and in any case
        // after as many hops as there are pages.
        for (uint32_t hops = 0; trunk != 0 && hops < count_; ++hops) {
            const unsigned char* t = Page(trunk);
            if (!t || free[trunk]) break;
            free[trunk] = true;
            const uint32_t leaves = Big32(t + 4);
            // The leaf count comes from the file and may be wrong, so the usable size bounds it
            // too: 4096 bytes have room for (4096 - 8) / 4 = 1022 entries.
            for (uint32_t i = 0; i < leaves && 8 + 4 * (i + 1) <= usable_; ++i) {
                const uint32_t leaf = Big32(t + 8 + 4 * i);
                if (leaf >= 1 && leaf <= count_) free[leaf] = true;
            }
            trunk = Big32(t);
        }
        return free;
    }

    // The whole payload of the cell starting at `cell` (after any child pointer).
    bool Payload(const unsigned char* cell, const unsigned char* pageEnd, std::string& out) const {
        uint64_t size = 0;
        const size_t n = Varint(cell, pageEnd, size);
        // The lower bound on the usable size keeps the unsigned subtractions below from wrapping;
        // at 512 minLocal is still 62 - 23 = 39.
        if (n == 0 || size > kMaxPayload || usable_ < 512) return false;
        const uint64_t u = usable_;
        const uint64_t maxLocal = (u - 12) * 64 / 255 - 23;
        const uint64_t minLocal = (u - 12) * 32 / 255 - 23;
        uint64_t local = size;
        if (size > maxLocal) {
            // The part kept on the page must match what SQLite chose, or the overflow link is read
            // from the wrong place. With 4096 usable bytes the limits are 1002 and 489: a payload
            // of 5000 gives 489 + 4511 % 4092 = 908, which fits, and leaves exactly one full
            // overflow page. A payload of 2000 gives k = 2000, too much, so 489 bytes stay.
            const uint64_t k = minLocal + (size - minLocal) % (u - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        const unsigned char* p = cell + n;
        if (p + local > pageEnd) return false;
        out.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(local));
        if (local == size) return true;
        if (p + local + 4 > pageEnd) return false;
        uint32_t next = Big32(p + local);
        // Each overflow page starts with the number of the next one, followed by data. A chain
        // that ends early gives a null page, and the hop limit ends one that loops. On failure
        // `out` may hold part of the payload.
        for (uint32_t hops = 0; out.size() < size; ++hops) {
            const unsigned char* overflow = Page(next);
            if (!overflow || hops >= count_) return false;
            const size_t take = static_cast<size_t>(std::min<uint64_t>(u - 4, size - out.size()));
            out.append(reinterpret_cast<const char*>(overflow + 4), take);
            next = Big32(overflow);
        }
        return true;
    }

  private:
    const unsigned char* base_;
    uint32_t pageSize_;
    uint32_t count_;
    uint32_t usable_ = 0;
    bool headerValid_ = false;
};

// One column of a record: its serial type and where its bytes are.
struct Column {
    uint64_t type = 0;
    const unsigned char* data = nullptr;
    size_t size = 0;

    bool IsNull() const { return type == 0; }
    bool IsInt() const { return (type >= 1 && type <= 6) || type == 8 || type == 9; }
    bool IsText() const { return type >= 13 && type % 2 == 1; }
    int64_t Int() const {
        if (type == 8) return 0;
        if (type == 9) return 1;
        int64_t v = (data[0] & 0x80) ? -1 : 0;  // sign-extended big-endian
        // The shift is done unsigned because `v` may be negative. The single byte 0xFE starts from
        // -1 and gives -2.
        for (size_t i = 0; i < size; ++i) v = static_cast<int64_t>((static_cast<uint64_t>(v) << 8) | data[i]);
        return v;
    }
    double Real() const {
        uint64_t bits = 0;
        for (size_t i = 0; i < 8; ++i) bits = (bits << 8) | data[i];
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string Text() const { return std::string(reinterpret_cast<const char*>(data), size); }
};

// From 12 up, even types are blobs and odd ones text, and the division covers both: type 23 is
// text of (23 - 12) / 2 = 5 bytes. Types 10 and 11 must be refused before the call, since the
// subtraction would wrap.
size_t ColumnSize(uint64_t type) {
    static constexpr size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kSizes[type];
    return static_cast<size_t>((type - 12) / 2);
}

// A record of exactly the store's five columns, as a row.
bool DecodeRow(const std::string& record, std::string& key, StoredValue& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(record.data());
    const unsigned char* end = p + record.size();
    uint64_t headerSize = 0;
    size_t at = Varint(p, end, headerSize);
    // The header size counts its own varint, so a value smaller than the bytes just read cannot be
    // right.
    if (at == 0 || headerSize > record.size() || headerSize < at) return false;
    Column cols[5];
    size_t count = 0;
    const unsigned char* body = p + headerSize;
    // Types are read from the header while `body` moves through the values in step. Types 15, 1,
    // 1, 0, 0 mean one byte of key, one of kind, one of integer and two nulls, in a header of 6
    // bytes.
    while (at < headerSize) {
        uint64_t type = 0;
        const size_t n = Varint(p + at, p + headerSize, type);
        if (n == 0 || count == 5 || type == 10 || type == 11) return false;
        at += n;
        const size_t size = ColumnSize(type);
        if (body + size > end) return false;
        cols[count++] = Column{type, body, size};
        body += size;
    }
    if (count != 5 || !cols[0].IsText() || !cols[1].IsInt()) return false;
    // The key is set before the value is checked, so the caller may use it only when the result is
    // true.
    key = cols[0].Text();
    value = StoredValue{};
    switch (cols[1].Int()) {
        case static_cast<int>(PrefKind::Int): {
            if (!cols[2].IsInt()) return false;
            const int64_t v = cols[2].Int();
            if (v < INT32_MIN || v > INT32_MAX) return false;
            value.kind = PrefKind::Int;
            value.i = static_cast<int>(v);
            return true;
        }
        case static_cast<int>(PrefKind::Float):
            // A real with no fraction may be stored as an integer.
            if (cols[3].type == 7) value.f = static_cast<float>(cols[3].Real());
            else if (cols[3].IsInt()) value.f = static_cast<float>(cols[3].Int());
            else return false;
            value.kind = PrefKind::Float;
            return true;
        case static_cast<int>(PrefKind::String):
            if (!cols[4].IsText()) return false;
            value.kind = PrefKind::String;
            value.s = cols[4].Text();
            return true;
        default: return false;
    }
}
// Decodes the cells of one page read as index page `type`. Cells that do not decode are
// counted only when the page's own type byte said so (`trusted`).
void CarvePage(const Pages& pages, const unsigned char* page, const unsigned char* hdr, unsigned char type,
               PageCarver::Result& result, bool trusted) {
    const unsigned char* pageEnd = page + pages.usable();
    const unsigned char* pointers = hdr + (type == kInteriorIndex ? 12 : 8);
    const uint32_t cells = Big16(hdr + 3);
    // Without room for the whole pointer array the cell count itself is wrong, so the page is
    // given up and counted as one unreadable cell.
    if (pointers + 2 * static_cast<size_t>(cells) > pageEnd) {
        if (trusted) ++result.cellsUnreadable;
        return;
    }
    if (trusted) ++result.pagesRead;
    std::string payload, key;
    StoredValue value;
    for (uint32_t c = 0; c < cells; ++c) {
        // Cell offsets count from the start of the page, not from `hdr`; the two differ on page 1.
        // An interior cell begins with a four-byte child page number, which is skipped to reach
        // the payload.
        const unsigned char* cell = page + Big16(pointers + 2 * c);
        const unsigned char* start = cell + (type == kInteriorIndex ? 4 : 0);
        if (cell < pointers + 2 * cells || start >= pageEnd || !pages.Payload(start, pageEnd, payload) ||
            !DecodeRow(payload, key, value)) {
            if (trusted) ++result.cellsUnreadable;
            continue;
        }
        // The row from the lowest page number wins. The same value found again, as when a page is
        // read both ways, is no conflict.
        auto [it, added] = result.rows.try_emplace(key, value);
        if (!added && !(it->second == value)) ++result.conflicts;
    }
}
}  // namespace

PageCarver::Result PageCarver::Carve(const std::string& image, uint32_t pageSize) {
    Result result;
    const Pages pages(image, pageSize);
    const std::vector<bool> free = pages.FreePages();
    for (uint32_t n = 1; n <= pages.count(); ++n) {
        // Free pages can still hold old rows, which would bring back deleted keys or stale values.
        if (free[n]) continue;
        const unsigned char* page = pages.Page(n);
        // The 100-byte database header comes before the b-tree header on page 1.
        const unsigned char* hdr = page + (n == 1 ? 100 : 0);
        switch (hdr[0]) {
            case kInteriorIndex:
            case kLeafIndex: CarvePage(pages, page, hdr, hdr[0], result, true); break;
            // The next-page number is big-endian, so its first byte is 0 for every page number
            // below 16777216.
            case 0:                // overflow pages (their next-page number), free or zeroed pages
            case kInteriorTable:   // the schema's pages
            case kLeafTable: break;
            default:
                // A damaged type byte: the cells may well be whole. Read the page both ways
                // and keep what decodes.
                CarvePage(pages, page, hdr, kLeafIndex, result, false);
                CarvePage(pages, page, hdr, kInteriorIndex, result, false);
                break;
        }
    }
    return result;
}

}  // namespace engine
