#pragma once

// Before the scene graph's headers, which otherwise define TRUE and FALSE as macros.
#include "win32/WinTypes.h"

#include <Inventor/SbColor.h>


class PbIsovaluesList;
class PbNonLinearDataMapping2;
class PoBase;
class SoNode;
class SoSeparator;
class SoSwitch;
struct BandTable;

// What the two scene views do alike to their nodes.
namespace SceneNodes {

// The degree sign after graduations and in axis titles.
constexpr const char* kDegreeSign = "\u00B0";

// Grey lines: the look of every axis and of the rim circle.
void SetLineAppearance(PoBase& kit);

// The band values and colours into the mappings and the isovalue list; the legend mapping gets
// its own values when the table has them.
void FillBands(const BandTable& bands, PbNonLinearDataMapping2& mapMapping, PbNonLinearDataMapping2& legendMapping,
               PbIsovaluesList& isovalues);

void ShowAll(SoSwitch& switchNode, bool shown);

// The referenced root and top separators of a scene view. The root exists from the start; the
// top separator holds, in order, the legend switch, the camera, a light shining along −z and the
// root. Unreferencing the top frees every node under it.
class SceneSeparators {
public:
    SceneSeparators();
    ~SceneSeparators();
    SceneSeparators(const SceneSeparators&) = delete;
    SceneSeparators& operator=(const SceneSeparators&) = delete;

    SoSeparator* Root() const { return root_; }
    SoSeparator* Top() const { return top_; }
    void MakeTop(SoNode* legendSwitch, SoNode* camera);

private:
    SoSeparator* root_;
    SoSeparator* top_ = nullptr;
};

} // namespace SceneNodes
