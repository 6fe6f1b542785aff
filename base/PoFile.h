#pragma once
// Message catalogues in the PO format that translators and their tools work with:
//
//   #. comment for the translator        (extracted comments)
//   #: assets/ui/Win_ShopWindow.json     (where the message is used)
//   #, fuzzy                             (flags; a fuzzy translation is not used)
//   msgctxt "upgrade"                    (optional: tells one meaning of a text from another)
//   msgid "Candy prices {0}"
//   msgstr "Süßigkeitenpreise {0}"
//
// Strings are quoted C strings (\n, \t, \", \\ and friends) and may continue on the next
// lines; the entry with the empty msgid is the header ("Language: de\n..."). Obsolete
// entries (#~) are skipped. A malformed line is reported with its line number and the entry
// it belongs to is dropped; the rest of the file is still read.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace base {

struct PoEntry {
    std::string context;  // empty without msgctxt
    bool hasContext = false;
    std::string id;
    std::string str;
    std::vector<std::string> comments;    // "#." lines, without the marker
    std::vector<std::string> references;  // "#:" items
    std::vector<std::string> flags;       // "#," items
    int line = 0;                         // line of its msgid

    bool fuzzy() const;
};

struct PoError {
    int line = 0;
    std::string message;
};

class PoFile {
  public:
    // The header's fields ("Language" -> "de"), from the entry with the empty msgid.
    std::map<std::string, std::string, std::less<>> header;
    std::vector<PoEntry> entries;  // without the header, in file order
    std::vector<PoError> errors;

    static PoFile Parse(std::string_view text);
    // The whole file: the header (fields in the order given), then every entry.
    static std::string Write(const std::vector<std::pair<std::string, std::string>>& header,
                             const std::vector<PoEntry>& entries);

    std::string HeaderField(std::string_view name) const;

    // One string as it is written between quotes ("a\"b\n" for a"b and a line break).
    static std::string Quote(std::string_view text);
};

}  // namespace base
