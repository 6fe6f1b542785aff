#pragma once
// One segment of the prize wheel: a child of the wheel turned to its place, with the
// prize's icon ("Image") and amount ("Text").
namespace engine {
class Node;
class Text;
class UIImage;
}  // namespace engine
class SpinInfo;

class SpinView {
  public:
    explicit SpinView(engine::Node* segment);

    engine::Node* go = nullptr;
    engine::UIImage* imgIcon = nullptr;
    engine::Text* txtCount = nullptr;
    const SpinInfo* spinInfo = nullptr;
    // The segment's rotation on the wheel, degrees.
    float angle = 0.0f;

    // Shows the row on the segment, turned to `_angle`: cash as its money text (from the
    // current income), diamonds as their plain number.
    void SetData(const SpinInfo* info, float _angle);
    void Clear();
};
