/*
 * Holds the node work shared by the two scene views: line looks, band filling, switching and the
 * ownership of the two separators. A scene fills its nodes under the root, and MakeTop then joins
 * that root with legend, camera and light.
 */
#include "views/scene/SceneNodes.h"

#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PoBase.h"
#include "chart3d/ScreenTextSpace.h"
#include "views/scene/SceneData.h"

#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

namespace SceneNodes {

void SetLineAppearance(PoBase& kit)
{
    kit.set("appearance.material", "diffuseColor 0.6 0.6 0.6");
    kit.set("appearance.drawStyle", "style LINES");
}

void FillBands(const BandTable& bands, PbNonLinearDataMapping2& mapMapping, PbNonLinearDataMapping2& legendMapping,
               PbIsovaluesList& isovalues)
{
    mapMapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, static_cast<std::int32_t>(bands.mapValues.size()),
                         bands.mapValues.data(), bands.colors.data());
    // Without legend values the legend mapping keeps what it held. The table's mapIsovalues are
    // not passed on here.
    if (!bands.legendValues.empty()) {
        legendMapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL,
                                static_cast<std::int32_t>(bands.legendValues.size()), bands.legendValues.data(),
                                bands.colors.data());
    }
    isovalues.setValues(static_cast<std::int32_t>(bands.isovalues.size()), bands.isovalues.data());
}

void ShowAll(SoSwitch& switchNode, bool shown)
{
    switchNode.whichChild = shown ? SO_SWITCH_ALL : SO_SWITCH_NONE;
}

// The scene database and the kit's classes are registered before the first node is made.
SceneSeparators::SceneSeparators() : root_((PoBase::init(), new SoSeparator))
{
    // This reference keeps the root alive while it has no parent, and later when the top releases
    // it.
    root_->ref();
}

SceneSeparators::~SceneSeparators()
{
    // The top is null when no build made it.
    if (top_ != nullptr) {
        top_->unref();
    }
    root_->unref();
}

// Meant for one call, since another would overwrite the referenced top. Nodes are traversed in
// order, so the camera and light must come before the root to affect it.
void SceneSeparators::MakeTop(SoNode* legendSwitch, SoNode* camera)
{
    top_ = new ScreenTextSpace;
    top_->ref();
    top_->addChild(legendSwitch);
    top_->addChild(camera);
    auto* light = new SoDirectionalLight;
    light->direction.setValue(0.0f, 0.0f, -1.0f);
    top_->addChild(light);
    top_->addChild(root_);
}

} // namespace SceneNodes
