/*
 * Hands out way points by value: a reservation is a copy of the position, found again by exact
 * comparison. Init has to run before AddCharAI, which draws a first point from the free ones and
 * passes on the lanes. After that the workers call RandomTarget and FreePoint themselves.
 */
#include "farm/FarmAICtrl.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "farm/FarmCharAIProxy.h"
#include "farm/NavAgentProxy.h"
#include "farm/NavMeshProxy.h"
#include "frame/ToolMgr.h"

void FarmAICtrl::Init() {
    pointList.clear();
    for (const auto& child : node()->children()) pointList.push_back(child->position());
    navMesh_ = GetComponent<NavMeshProxy>();
}

void FarmAICtrl::AddCharAI(engine::Node* charNode) {
    if (!charNode) return;
    FarmCharAIProxy* ai = charNode->GetOrAddComponent<FarmCharAIProxy>();
    ai->Init(this);
    if (ai->agent && navMesh_) ai->agent->navMesh = navMesh_;
    glm::vec3 pos(0.0f);
    if (RandomTarget(pos, true)) ai->SetTarget(pos);
    charAIList.push_back(ai);
}

bool FarmAICtrl::InUse(const glm::vec3& point) const {
    return std::find(inUsePointList.begin(), inUsePointList.end(), point) != inUsePointList.end();
}

void FarmAICtrl::FreePoint(const glm::vec3& point) {
    auto it = std::find(inUsePointList.begin(), inUsePointList.end(), point);
    // A position that was not reserved, such as the zero vector a new worker starts with, changes
    // nothing.
    if (it != inUsePointList.end()) inUsePointList.erase(it);
}

bool FarmAICtrl::RandomTarget(glm::vec3& pos, bool checkCanUseList) {
    std::vector<glm::vec3> choices;
    if (checkCanUseList) {
        for (const glm::vec3& p : pointList)
            if (!InUse(p)) choices.push_back(p);
    } else {
        choices = pointList;
    }
    if (choices.empty()) {
        pos = glm::vec3(0.0f);
        return false;
    }
    const int i = ToolMgr::Instance().RangeWithMax(0, static_cast<int>(choices.size()) - 1);
    pos = choices[static_cast<size_t>(i)];
    // Can only refuse when the draw was made from all points; the worker then stays idle for
    // another period.
    if (InUse(pos)) return false;
    inUsePointList.push_back(pos);
    return true;
}

void FarmAICtrl::Reset() {
    for (FarmCharAIProxy* ai : charAIList) ai->Reset();
}
