#pragma once
// Base of everything the UI draws (images, labels): a colour, whether the pointer can hit
// it, and its cached mesh. Subclasses describe their geometry; the canvas asks for the mesh
// every frame and gets the cached one unless the rectangle or the graphic changed.
#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Graphic : public UIBehaviour {
  public:
    glm::vec4 color{1, 1, 1, 1};
    // Whether the pointer hits this graphic (and so whatever handles events above it).
    bool raycastTarget = true;

    // The mesh for the node's current rectangle; pixelScale is screen pixels per canvas
    // pixel (labels render their glyphs at that resolution).
    const UIMesh& mesh(const Rect& rect, float pixelScale);
    // Forces a rebuild on the next mesh() call.
    void SetVerticesDirty() { dirty_ = true; }

    // The colour of a vertex source (0 fill, 1 outline, 2 shadow), before tints and fades.
    virtual glm::vec4 SourceColor(int source) const;

  protected:
    // Fill the mesh for rect (node-local, lower-left origin).
    virtual void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float pixelScale) = 0;
    // True when the inputs of the mesh differ from those of the last build.
    virtual bool MeshInputsChanged() { return false; }

  private:
    UIMesh mesh_;
    Rect lastRect_{0, 0, -1, -1};
    float lastScale_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
