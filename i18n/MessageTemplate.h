#pragma once
// The catalogue template: every source text a player can read, gathered from where it is
// written — the code (base::Tr, base::MsgId and the toast's MsgTipWindow::ShowTip, read by
// xgettext), the window layouts (labels with words, unless marked "translate": false) and
// the table columns shown to the player (with the table's name as context). Each text
// once, with every place it is used; the translations are made from it and checked
// against it.
#include <string>
#include <vector>

#include "base/PoFile.h"

namespace i18n {

// A table column the game shows to the player: "upgrade" / "Name" is looked up as
// base::Tr("upgrade", row.Name).
struct TableColumn {
    const char* table;
    const char* field;
};
const std::vector<TableColumn>& PlayerTableColumns();

class MessageTemplate {
  public:
    // Everything under the source tree `root`. False (and `error` says why) when xgettext
    // cannot be run or a layout or table cannot be read.
    bool Gather(const std::string& root, std::string& error);

    void AddCode(const base::PoFile& extracted);
    void AddLayout(const std::string& reference, const std::string& json, std::string& error);
    void AddTable(const std::string& reference, const std::string& table, const std::string& text);

    const std::vector<base::PoEntry>& entries() const { return entries_; }
    // The .pot file.
    std::string Write() const;

  private:
    void Add(base::PoEntry entry);
    std::vector<base::PoEntry> entries_;
};

}  // namespace i18n
