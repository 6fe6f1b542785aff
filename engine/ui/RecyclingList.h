#pragma once
// A long vertical list drawn with a small fixed pool of row views: as the content scrolls,
// rows that leave the viewport move to the other end and are bound to their new index
// through OnBind(rowView, index). Sits on a node with a ScrollRect; rows are made by a
// factory (usually instantiating a row template) under the scroll view's content.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Node;
class ScrollRect;
struct Template;

class RecyclingList : public UIBehaviour {
  public:
    ~RecyclingList() override;

    std::function<void(Node* rowView, int index)> OnBind;
    float rowHeight = 100;
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0;
    int extraRows = 2;  // pooled beyond what the viewport shows

    // Connects to the scroll view; createRow makes one row under the content node.
    void Setup(ScrollRect* scroll, float rowHeight, std::function<Node*(Node* content)> createRow);
    // Same, with rows instantiated from a template.
    void Setup(ScrollRect* scroll, float rowHeight, const Template* rowTemplate);

    // Sets the number of items: sizes the content and binds the visible rows again. The
    // enclosing canvas is laid out first, so that a list filled before any frame was drawn
    // (a first opening, headless play) measures its viewport right.
    void SetCount(int count);
    int count() const { return count_; }
    // Binds every visible row again (the data behind them changed).
    void Refresh();
    // Scrolls so that item `index` is the first visible one (clamped to the ends).
    void ScrollToIndex(int index);
    int FirstVisibleIndex() const;
    const std::vector<Node*>& rows() const { return rows_; }
    // The index a row view shows, -1 when it is parked.
    int BoundIndex(const Node* row) const;
    // Repositions and rebinds the rows for the current scroll position (force: rebind all).
    void UpdateRows(bool force = false);

  protected:
    void LateUpdate() override;

  private:
    void EnsurePool();
    float pitch() const { return rowHeight + spacing; }

    ScrollRect* scroll_ = nullptr;
    int listener_ = 0;
    std::function<Node*(Node*)> createRow_;
    std::vector<Node*> rows_;
    std::vector<int> bound_;
    int count_ = 0;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace engine
