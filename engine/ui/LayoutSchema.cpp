/*
 * Checks a parsed layout tree against static tables that give each known field a type, a range
 * and, for objects, a table of inner fields. Check starts a Checker at the root; Node works out
 * the node's path, runs its fields through Fields and Value, then calls itself on the children.
 * For nested objects Value goes back into Fields with a longer key prefix. A failure does not stop
 * the walk: messages gather in one list, a node's own before those of its children.
 */
#include "engine/ui/LayoutSchema.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <span>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// Each entry has its own case in Checker::Value. That switch has no default, so a new entry
// without a case would let its fields pass unchecked.
enum class Type {
    Text,          // "..."
    Flag,          // true / false
    Number,        // within the field's range
    Pair,          // a number (both axes) or [x, y]
    PairOnly,      // [x, y]
    Four,          // [a, b, c, d]
    NumberOrFour,  // a number (all four sides) or [a, b, c, d]
    Texts,         // a text or a list of texts
    FlagOrObject,  // true / false or an object of the field's own fields
    Object,        // an object of the field's own fields
    AnyObject,     // an object read by someone else (the window framework's windowInfo)
    Children,      // a list of nodes
};

// Reference pixels and factors; nothing a layout describes comes near it.
constexpr double kLimit = 1e6;

// One row of a table, written positionally, so the member order matters. min and max are inclusive
// and bound each number of a pair or list on its own; types without numbers ignore them. fields
// points at another static table without owning it and is read only for Object and FlagOrObject.
struct Field {
    const char* key;
    Type type;
    double min = -kLimit;
    double max = kLimit;
    bool whole = false;
    std::span<const Field> fields = {};
};

constexpr Field kOutline[] = {
    {"color", Type::Text},
    {"width", Type::Number, 0, 1000},
};
constexpr Field kShadow[] = {
    {"color", Type::Text},
    {"offset", Type::Pair},
};
constexpr Field kRect[] = {
    {"anchor", Type::Text},   {"anchorMin", Type::Pair}, {"anchorMax", Type::Pair},
    {"pivot", Type::Pair},    {"size", Type::Pair},      {"pos", Type::Pair},
    {"margins", Type::Four},
};
// outline and shadow have tables of their own, so an error inside one is reported with a key such
// as "look.outline.width".
constexpr Field kLook[] = {
    {"sprite", Type::Text},
    {"atlas", Type::Text},
    {"color", Type::Text},
    {"imageType", Type::Text},
    {"fillMethod", Type::Text},
    {"fillOrigin", Type::Number, 0, 3, true},
    {"fillAmount", Type::Number, 0, 1},
    {"fill", Type::Number, 0, 1},
    {"clockwise", Type::Flag},
    {"preserveAspect", Type::Flag},
    {"fillCenter", Type::Flag},
    {"ppu", Type::Number, 0.01, 100},
    {"nativeSize", Type::Flag},
    {"raycastTarget", Type::Flag},
    {"text", Type::Text},
    {"context", Type::Text},
    {"translate", Type::Flag},
    {"fontSize", Type::Number, 0, 2000},
    {"font", Type::Text},
    {"align", Type::Text},
    {"wrap", Type::Flag},
    {"bestFit", Type::Flag},
    {"minSize", Type::Number, 0, 2000},
    {"maxSize", Type::Number, 0, 2000},
    {"lineSpacing", Type::Number, 0, 100},
    {"outline", Type::FlagOrObject, -kLimit, kLimit, false, kOutline},
    {"shadow", Type::FlagOrObject, -kLimit, kLimit, false, kShadow},
};
// A row or column lays its children out with one spacing, a grid with one per axis.
constexpr Field kLineLayout[] = {
    {"spacing", Type::Number},         {"padding", Type::NumberOrFour},
    {"childAlignment", Type::Text},    {"controlWidth", Type::Flag},
    {"controlHeight", Type::Flag},     {"expandWidth", Type::Flag},
    {"expandHeight", Type::Flag},
};
// Unlike in a row or column, spacing may be [x, y] here, or one number for both axes. count
// refuses 0 by its range and 2.5 because it must be whole.
constexpr Field kGridLayout[] = {
    {"cellSize", Type::Pair},       {"spacing", Type::Pair},
    {"padding", Type::NumberOrFour}, {"childAlignment", Type::Text},
    {"constraint", Type::Text},     {"count", Type::Number, 1, 1000, true},
    {"startAxis", Type::Text},
};
constexpr Field kScroll[] = {
    {"vertical", Type::Flag},
    {"horizontal", Type::Flag},
    {"movement", Type::Text},
    {"elasticity", Type::Number, 0, 1000},
    {"inertia", Type::Flag},
    {"deceleration", Type::Number, 0, 1},
    {"sensitivity", Type::Number},
};
constexpr Field kGroup[] = {
    {"alpha", Type::Number, 0, 1},
    {"interactable", Type::Flag},
    {"blocksRaycasts", Type::Flag},
};
// horizontal and vertical are texts here but flags in kScroll; the "fitter." or "scroll." prefix
// in a message tells them apart.
constexpr Field kFitter[] = {
    {"horizontal", Type::Text},
    {"vertical", Type::Text},
};
constexpr Field kElement[] = {
    {"ignoreLayout", Type::Flag},
    {"preferredWidth", Type::Number},
    {"preferredHeight", Type::Number},
};
// size needs both axes, each at least 1; one number is not enough, unlike in a rect. The other two
// start above zero, so a zero or negative factor is refused.
constexpr Field kCanvas[] = {
    {"size", Type::PairOnly, 1, kLimit},
    {"pixelWorldSize", Type::Number, 1e-6, 100},
    {"textScale", Type::Number, 0.01, 100},
};
// "layout" is not here: its fields depend on the node's kind.
constexpr Field kNode[] = {
    {"name", Type::Text},
    {"kind", Type::Text},
    {"rect", Type::Object, -kLimit, kLimit, false, kRect},
    {"look", Type::Object, -kLimit, kLimit, false, kLook},
    {"active", Type::Flag},
    {"layer", Type::Text},
    {"component", Type::Texts},
    {"windowInfo", Type::AnyObject},
    {"scroll", Type::Object, -kLimit, kLimit, false, kScroll},
    {"group", Type::Object, -kLimit, kLimit, false, kGroup},
    {"fitter", Type::Object, -kLimit, kLimit, false, kFitter},
    {"element", Type::Object, -kLimit, kLimit, false, kElement},
    {"mask", Type::Flag},
    {"canvas", Type::Object, -kLimit, kLimit, false, kCanvas},
    {"interactable", Type::Flag},
    {"children", Type::Children},
};

// Dumps the value as JSON, so a text keeps its quotes. A dump over 40 characters is cut to 37 plus
// three dots, which keeps a whole object from flooding the message.
std::string Shown(const json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Default stream formatting shortens large bounds: a field without its own range reads "a number
// from -1e+06 to 1e+06", fillOrigin "a whole number from 0 to 3".
std::string Range(const Field& f) {
    std::ostringstream out;
    out << (f.whole ? "a whole number" : "a number") << " from " << f.min << " to " << f.max;
    return out.str();
}

class Checker {
  public:
    std::vector<std::string> errors;

    // Checks one node and everything below it. The node must be an object. A missing or wrongly
    // typed name becomes "Node" in the path, so the name error itself can still be reported with a
    // place.
    void Node(const json& node, const std::string& parentPath) {
        const auto name = node.find("name");
        const std::string own = name != node.end() && name->is_string() ? name->get<std::string>()
                                                                         : std::string("Node");
        const std::string path = parentPath.empty() ? own : parentPath + "/" + own;
        Fields(node, kNode, path, "");
        // layout is checked apart from kNode because its table depends on kind. A kind that is
        // missing or not a text simply compares unequal to "grid" and gets the row and column
        // table.
        if (const auto layout = node.find("layout"); layout != node.end()) {
            const auto kind = node.find("kind");
            const bool grid = kind != node.end() && *kind == "grid";
            // The casts bring either table to one type that keeps its length. The spans refer to
            // static tables, so this temporary row can go once Value returns.
            const Field field{"layout", Type::Object, -kLimit, kLimit, false,
                              grid ? std::span<const Field>(kGridLayout)
                                   : std::span<const Field>(kLineLayout)};
            Value(*layout, field, path, "");
        }
        // Entries that are not objects are skipped, since Value has already reported them while
        // checking the "children" field.
        if (const auto children = node.find("children");
            children != node.end() && children->is_array()) {
            for (const json& child : *children)
                if (child.is_object()) Node(child, path);
        }
    }

  private:
    // Walks the table, not the object: absent fields are fine, unknown ones are never looked at,
    // and errors come in table order rather than file order.
    void Fields(const json& object, std::span<const Field> fields, const std::string& path,
                const std::string& prefix) {
        for (const Field& f : fields)
            if (const auto v = object.find(f.key); v != object.end()) Value(*v, f, path, prefix);
    }

    void Fail(const Field& f, const std::string& path, const std::string& prefix,
              const std::string& expected, const json& found) {
        errors.push_back("\"" + prefix + f.key + "\" at " + path + " must be " + expected +
                         ", found " + Shown(found));
    }

    // Booleans are not numbers to the JSON library, so true fails here. Wholeness goes by value,
    // not spelling: for a whole field 2.0 passes and 2.5 does not.
    bool InRange(const json& v, const Field& f) const {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < f.min || d > f.max) return false;
        return !f.whole || d == std::floor(d);
    }

    // The length must match exactly: with count 2, [3, 4] passes but [3, 4, 5] fails, as does [3,
    // "4"].
    bool Numbers(const json& v, size_t count, const Field& f) const {
        if (!v.is_array() || v.size() != count) return false;
        for (const json& c : v)
            if (!InRange(c, f)) return false;
        return true;
    }

    // Adds at most one message for the value itself; for objects the inner fields may add more.
    void Value(const json& v, const Field& f, const std::string& path, const std::string& prefix) {
        switch (f.type) {
            case Type::Text:
                if (!v.is_string()) Fail(f, path, prefix, "a text", v);
                return;
            case Type::Flag:
                if (!v.is_boolean()) Fail(f, path, prefix, "true or false", v);
                return;
            case Type::Number:
                if (!InRange(v, f)) Fail(f, path, prefix, Range(f), v);
                return;
            case Type::Pair:
                if (!InRange(v, f) && !Numbers(v, 2, f))
                    Fail(f, path, prefix, "a number or [x, y], each " + Range(f), v);
                return;
            case Type::PairOnly:
                if (!Numbers(v, 2, f)) Fail(f, path, prefix, "[x, y], each " + Range(f), v);
                return;
            case Type::Four:
                if (!Numbers(v, 4, f)) Fail(f, path, prefix, "a list of four numbers", v);
                return;
            case Type::NumberOrFour:
                if (!InRange(v, f) && !Numbers(v, 4, f))
                    Fail(f, path, prefix, "a number or a list of four numbers", v);
                return;
            case Type::Texts: {
                // An empty list passes, because no entry is there to turn ok false.
                bool ok = v.is_string() || v.is_array();
                if (v.is_array())
                    for (const json& s : v) ok = ok && s.is_string();
                if (!ok) Fail(f, path, prefix, "a text or a list of texts", v);
                return;
            }
            // A boolean is complete as it stands. Anything else falls through and must be an
            // object, with the message still naming the boolean forms.
            case Type::FlagOrObject:
                if (v.is_boolean()) return;
                [[fallthrough]];
            case Type::Object:
                if (!v.is_object()) {
                    Fail(f, path, prefix,
                         f.type == Type::Object ? "an object" : "true, false or an object", v);
                    return;
                }
                // The path stays that of the node while the prefix grows, "look." and then
                // "look.shadow.", so the message names both the node and the full key.
                Fields(v, f.fields, path, prefix + f.key + ".");
                return;
            case Type::AnyObject:
                if (!v.is_object()) Fail(f, path, prefix, "an object", v);
                return;
            case Type::Children:
                if (!v.is_array()) {
                    Fail(f, path, prefix, "a list of nodes", v);
                    return;
                }
                // Stops at the first entry that is not an object, giving one message per list. The
                // objects themselves are checked by Node, which knows the path to extend.
                for (const json& child : v)
                    if (!child.is_object()) {
                        Fail(f, path, prefix, "a list of nodes (objects)", child);
                        return;
                    }
                return;
        }
    }
};

}  // namespace

// A root that is not an object has no fields to check and gives an empty list, so an empty result
// does not prove the root is an object.
std::vector<std::string> LayoutSchema::Check(const json& layout) {
    Checker checker;
    if (layout.is_object()) checker.Node(layout, "");
    // errors is a member, not a local variable, so without the move it would be copied on return.
    return std::move(checker.errors);
}

}  // namespace engine
