#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// The scroll view may die before or after this list (they usually share a node), so the
// listener checks a token this list owns instead of either side unhooking the other.
RecyclingList::~RecyclingList() = default;

void RecyclingList::Setup(ScrollRect* scroll, float height, std::function<Node*(Node*)> createRow) {
    if (scroll_ && scroll_ != scroll) scroll_->RemoveValueChangedListener(listener_);
    scroll_ = scroll;
    rowHeight = height;
    createRow_ = std::move(createRow);
    if (scroll_) {
        std::weak_ptr<int> alive = token_;
        listener_ = scroll_->AddValueChangedListener([this, alive](glm::vec2) {
            if (!alive.expired()) UpdateRows(false);
        });
    }
}

void RecyclingList::Setup(ScrollRect* scroll, float height, const Template* rowTemplate) {
    Setup(scroll, height, [rowTemplate](Node* content) -> Node* {
        if (!rowTemplate) return nullptr;
        Node* row = Instantiate(*rowTemplate, content);
        return row;
    });
}

void RecyclingList::EnsurePool() {
    if (!scroll_ || !scroll_->content || !createRow_) return;
    RectTransform* view = scroll_->viewport ? scroll_->viewport : scroll_->node()->rect();
    const float viewH = view ? view->size().y : 0;
    const int want =
        static_cast<int>(std::ceil(std::max(0.0f, viewH) / std::max(1.0f, pitch()))) + extraRows;
    Node* contentNode = scroll_->content->node();
    while (static_cast<int>(rows_.size()) < want) {
        Node* row = createRow_(contentNode);
        if (!row) break;
        if (!row->rect()) row->AddComponent<RectTransform>();
        rows_.push_back(row);
        bound_.push_back(-1);
        row->SetActive(false);
    }
}

void RecyclingList::SetCount(int count) {
    count_ = std::max(0, count);
    if (Canvas* canvas = Canvas::Of(node())) canvas->UpdateLayout();
    if (scroll_ && scroll_->content) {
        RectTransform* c = scroll_->content;
        // Content hangs from the viewport's top edge and stretches across it.
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        const float h =
            paddingTop + paddingBottom + count_ * rowHeight + std::max(0, count_ - 1) * spacing;
        c->SetSizeDelta({0, h});
        c->SetAnchoredPosition({0, c->anchoredPosition().y});
        if (RectTransform* vr = scroll_->node()->rect(); vr && vr->hasParentLayout()) {
            c->Apply(vr->size(), vr->pivot);
            // A shorter list must not leave the view scrolled past its new end.
            const float maxOffset = std::max(0.0f, h - vr->size().y);
            const float offset = scroll_->scrollOffsetY();
            if (offset > maxOffset) {
                scroll_->StopMovement();
                scroll_->SetContentPosition(
                    {c->anchoredPosition().x, c->anchoredPosition().y - (offset - maxOffset)});
            }
        }
    }
    UpdateRows(true);
}

int RecyclingList::FirstVisibleIndex() const {
    if (!scroll_) return 0;
    const float offset = std::max(0.0f, scroll_->scrollOffsetY() - paddingTop);
    return std::clamp(static_cast<int>(std::floor(offset / std::max(1.0f, pitch()))), 0,
                      std::max(0, count_ - 1));
}

int RecyclingList::BoundIndex(const Node* row) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == row) return bound_[i];
    return -1;
}

void RecyclingList::UpdateRows(bool force) {
    EnsurePool();
    if (rows_.empty()) return;
    const int pool = static_cast<int>(rows_.size());
    const int first = FirstVisibleIndex();
    // Item i always lives in row i % pool, so a row keeps its item while it stays in view
    // and only the rows that wrap around are bound again.
    for (int k = 0; k < pool; ++k) {
        const int index = first + k;
        const int slot = index % pool;
        Node* row = rows_[slot];
        if (index >= count_) {
            if (bound_[slot] != -1 || force) {
                row->SetActive(false);
                bound_[slot] = -1;
            }
            continue;
        }
        RectTransform* r = row->rect();
        r->anchorMin = {0, 1};
        r->anchorMax = {1, 1};
        r->pivot = {0.5f, 1};
        r->SetSizeDelta({0, rowHeight});
        r->SetAnchoredPosition({0, -(paddingTop + index * pitch())});
        if (scroll_ && scroll_->content && scroll_->content->hasParentLayout())
            r->Apply(scroll_->content->size(), scroll_->content->pivot);
        if (!row->activeSelf()) row->SetActive(true);
        if (bound_[slot] != index || force) {
            bound_[slot] = index;
            if (OnBind) OnBind(row, index);
        }
    }
}

void RecyclingList::Refresh() {
    UpdateRows(true);
}

void RecyclingList::ScrollToIndex(int index) {
    if (!scroll_ || !scroll_->content) return;
    RectTransform* view = scroll_->viewport ? scroll_->viewport : scroll_->node()->rect();
    const float viewH = view ? view->size().y : 0;
    const float contentH = scroll_->content->size().y;
    const float target = std::clamp(paddingTop + std::max(0, index) * pitch(), 0.0f,
                                    std::max(0.0f, contentH - viewH));
    // The content's pivot is its top edge: its y is how far it has been pushed up.
    glm::vec2 p = scroll_->content->anchoredPosition();
    p.y += target - scroll_->scrollOffsetY();
    scroll_->StopMovement();
    scroll_->SetContentPosition(p);
    UpdateRows(false);
}

void RecyclingList::LateUpdate() {
    UpdateRows(false);
}

}  // namespace engine
