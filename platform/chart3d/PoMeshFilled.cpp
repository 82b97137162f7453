/*
 * Turns a mesh and one of its values sets into a filled surface below the separator that
 * buildGeometry is given. The mesh supplies the node points, and the values become either a colour
 * per node or a coordinate per node into a one-row texture of band colours. Traversal order
 * carries the result: the look comes first, then the coordinates, the colouring, and last the
 * quadrilaterals that use them all. The helpers share a Surface that lives for one build, while
 * the per-node arrays go into nodes held by the kit's members.
 */
#include "chart3d/PoMeshFilled.h"

#include "chart3d/BandTexture.h"
#include "chart3d/BandedQuadMesh.h"
#include "chart3d/ContourBands.h"
#include "chart3d/KitGeometry.h"
#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbMesh.h"
#include "chart3d/PbNonLinearDataMapping2.h"

#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoMaterialBinding.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoTextureCombine.h>
#include <Inventor/nodes/SoTextureCoordinate2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

SO_KIT_SOURCE(PoMeshFilled);

namespace {

// In radians, about 46 degrees: the largest angle between neighbouring faces that is still shaded
// as smooth when normals are generated.
constexpr float kCreaseAngle = 0.8f;
// Below the scene graph library's limit for linear filtering: each texel shows as it is.
constexpr float kNearestTextureQuality = 0.1f;

// Refers to the mesh's data without owning it, so it must not outlive the buildGeometry call that
// makes it. The values are indexed up to nodeCount() without a check and need an entry per node;
// heights is null for a flat surface.
struct Surface {
    const PbMesh& mesh;
    const std::vector<float>& values;
    const std::vector<float>* heights;

    std::size_t nodeCount() const { return static_cast<std::size_t>(mesh.rowCount() * mesh.columnCount()); }
};

void AddSurfaceLook(SoSeparator& geometry, bool flat)
{
    if (flat) {
        KitGeometry::AddBaseColorLook(geometry);
        return;
    }
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    // A known vertex ordering with an unknown shape type makes Inventor light both sides, which an
    // open surface needs when it is seen from below.
    hints->shapeType = SoShapeHints::UNKNOWN_SHAPE_TYPE;
    hints->creaseAngle = kCreaseAngle;
    geometry.addChild(hints);
}

// The node coordinates and one quadrilateral per cell; the caller's colouring goes between them.
void AddMesh(SoSeparator& geometry, const Surface& surface, SoNode& colouring, SoCoordinate3& coordinates)
{
    const std::int32_t rows = surface.mesh.rowCount();
    const std::int32_t columns = surface.mesh.columnCount();
    // The field needs its full size before startEditing, because nodePoints writes straight into
    // its storage. A mesh of 3 rows and 4 columns takes 12 points for its 6 cells.
    coordinates.point.setNum(rows * columns);
    surface.mesh.nodePoints(surface.heights != nullptr ? surface.heights->data() : nullptr,
                            coordinates.point.startEditing());
    coordinates.point.finishEditing();
    auto* quads = new BandedQuadMesh;
    // A row runs across the columns, so it has as many vertices as the mesh has columns.
    quads->verticesPerRow = columns;
    quads->verticesPerColumn = rows;
    geometry.addChild(&coordinates);
    geometry.addChild(&colouring);
    geometry.addChild(quads);
}

// Fills the caller's material with one colour per node, in the same order as the node values, and
// binds it so that colours blend across a cell. Without a mapping every node is white.
SoNode* MappedColours(const Surface& surface, const PbNonLinearDataMapping2* mapping, SoMaterial& material)
{
    auto* colouring = new SoGroup;
    material.diffuseColor.setNum(static_cast<int>(surface.nodeCount()));
    SbColor* colors = material.diffuseColor.startEditing();
    if (mapping != nullptr) {
        mapping->getColors(surface.values.data(), surface.nodeCount(), colors);
    } else {
        std::fill(colors, colors + surface.nodeCount(), SbColor(1.0f, 1.0f, 1.0f));
    }
    material.diffuseColor.finishEditing();
    auto* binding = new SoMaterialBinding;
    // The default binding would paint the whole surface in the first node's colour.
    binding->value = SoMaterialBinding::PER_VERTEX;
    colouring->addChild(&material);
    colouring->addChild(binding);
    return colouring;
}

// The isovalues win over the mapping's own levels; a list that is present but empty counts as
// absent. With neither source the result is empty.
std::vector<float> ContourLevels(const PbIsovaluesList* isovalues, const PbNonLinearDataMapping2* mapping)
{
    if (isovalues != nullptr && !isovalues->values().empty()) {
        return isovalues->values();
    }
    std::vector<float> levels;
    if (mapping != nullptr) {
        for (const auto& level : mapping->levels()) {
            levels.push_back(level.value);
        }
    }
    return levels;
}

// A band from a level up has the mapping's colour of that level; band 0 the lowest colour.
std::vector<SbColor> BandColors(const ContourBands& bands, const PbNonLinearDataMapping2* mapping)
{
    std::vector<SbColor> colors;
    for (int band = 0; band < bands.bandCount(); ++band) {
        // Band 0 has no level below it, so the lowest finite float stands in for its lower end.
        // The other bands are shifted by one against the levels: band 1 starts at levels()[0],
        // band 2 at levels()[1].
        const float lower = band == 0 ? std::numeric_limits<float>::lowest()
                                      : bands.levels()[static_cast<std::size_t>(band - 1)];
        colors.push_back(mapping != nullptr ? mapping->getColor(lower) : SbColor(1.0f, 1.0f, 1.0f));
    }
    return colors;
}

// The range of the nodes' finite values; (0, 0) when there is none.
std::pair<float, float> ValueRange(const Surface& surface)
{
    // The range starts inverted, so the first finite value sets both ends, and it stays inverted
    // when there is none, which the return tests. Values NaN, 3 and −1 give (−1, 3).
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -lowest;
    for (std::size_t i = 0; i < surface.nodeCount(); ++i) {
        const float value = surface.values[i];
        if (std::isfinite(value)) {
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    return lowest <= highest ? std::make_pair(lowest, highest) : std::make_pair(0.0f, 0.0f);
}

SoTexture2* BandImage(const BandTexture& texture)
{
    auto* image = new SoTexture2;
    // The field copies the texels, so the BandTexture may go out of scope once the node is built.
    image->image.setValue(SbVec2s(BandTexture::kWidth, 1), BandTexture::kComponents, texture.texels().data());
    // With clamping, a coordinate beyond either end keeps the colour of that end; repeating would
    // bring the lowest band's colour in above the highest.
    image->wrapS = SoTexture2::CLAMP;
    image->wrapT = SoTexture2::CLAMP;
    image->model = SoTexture2::MODULATE;
    return image;
}

// Lit, a band of colour c shows ambient + c · diffuse light, as a material of that colour would
// (ambient 0.2 of the scene's ambient light 0.2, the lights' sum D up to two): the texture
// stage interpolates between half the lit colour of a white-ish material, P = 0.02 + D / 2, and
// half the ambient light, by c, and doubles: 2 · (P · c + 0.02 · (1 − c)) = 0.04 + c · D.
void AddLitBandLook(SoGroup& colouring)
{
    auto* material = new SoMaterial;
    material->ambientColor.setValue(0.1f, 0.1f, 0.1f);
    material->diffuseColor.setValue(0.5f, 0.5f, 0.5f);
    colouring.addChild(material);
    auto* combine = new SoTextureCombine;
    // The order of the sources matters: INTERPOLATE yields source 0 · source 2 + source 1 · (1 −
    // source 2), so the texture has to come third, as the weight. With D = 0.5 the lit material is
    // P = 0.27; a texel component of 1 then shows 0.54 after doubling, and one of 0 shows 0.04.
    combine->rgbSource.setValues(0, 3, std::array<int, 3>{SoTextureCombine::PRIMARY_COLOR, SoTextureCombine::CONSTANT,
                                                          SoTextureCombine::TEXTURE}.data());
    combine->rgbOperand.setValues(0, 3, std::array<int, 3>{SoTextureCombine::SRC_COLOR, SoTextureCombine::SRC_COLOR,
                                                           SoTextureCombine::SRC_COLOR}.data());
    combine->rgbOperation = SoTextureCombine::INTERPOLATE;
    combine->rgbScale = 2.0f;
    combine->constantColor.setValue(0.02f, 0.02f, 0.02f, 1.0f);
    colouring.addChild(combine);
}

// Each node's value as a texture coordinate into the band texture, looked up without filtering.
SoNode* BandColours(const Surface& surface, const PbNonLinearDataMapping2* mapping, const PbIsovaluesList* isovalues,
                    bool flat, SoTextureCoordinate2& coordinates)
{
    const ContourBands bands(ContourLevels(isovalues, mapping));
    const auto [lowest, highest] = ValueRange(surface);
    const BandTexture texture(bands, BandColors(bands, mapping), lowest, highest);
    coordinates.point.setNum(static_cast<int>(surface.nodeCount()));
    SbVec2f* points = coordinates.point.startEditing();
    for (std::size_t i = 0; i < surface.nodeCount(); ++i) {
        // The image has a single row, whose middle is at 0.5.
        points[i].setValue(texture.coordinateOf(surface.values[i]), 0.5f);
    }
    coordinates.point.finishEditing();

    auto* colouring = new SoGroup;
    colouring->addChild(&coordinates);
    auto* nearest = new SoComplexity;
    // Ignoring the other two fields lets the complexity set further up the scene stay in force;
    // the node changes the texture quality alone.
    nearest->type.setIgnored(TRUE);
    nearest->value.setIgnored(TRUE);
    nearest->textureQuality = kNearestTextureQuality;
    colouring->addChild(nearest);
    if (flat) {
        auto* white = new SoMaterial;
        // The image is multiplied by the surface colour, so white leaves the band colours exact.
        white->diffuseColor.setValue(1.0f, 1.0f, 1.0f);
        colouring->addChild(white);
    } else {
        AddLitBandLook(*colouring);
    }
    // After the texture stage: the image takes the stage's setting when it is applied.
    colouring->addChild(BandImage(texture));
    return colouring;
}

}  // namespace

void PoMeshFilled::initClass()
{
    SO_KIT_INIT_CLASS(PoMeshFilled, PoBase, "PoBase");
}

PoMeshFilled::PoMeshFilled()
{
    SO_KIT_CONSTRUCTOR(PoMeshFilled);
    SO_KIT_ADD_FIELD(valuesIndex, (0));
    SO_KIT_ADD_FIELD(zValuesIndex, (-1));
    SO_KIT_ADD_FIELD(coloringType, (COLOR_MAPPING));
    // The enumerators have to be defined before SO_KIT_SET_SF_ENUM_TYPE ties the field to them.
    SO_KIT_DEFINE_ENUM_VALUE(ColoringType, COLOR_MAPPING);
    SO_KIT_DEFINE_ENUM_VALUE(ColoringType, COLOR_CONTOURING);
    SO_KIT_SET_SF_ENUM_TYPE(coloringType, ColoringType);
    SO_KIT_INIT_INSTANCE();
}

PoMeshFilled::~PoMeshFilled() = default;

void PoMeshFilled::setMesh(PbMesh* mesh)
{
    attach(mesh_, mesh);
}

void PoMeshFilled::setDataMapping(PbNonLinearDataMapping2* mapping)
{
    attach(mapping_, mapping);
}

void PoMeshFilled::setIsovaluesList(PbIsovaluesList* isovalues)
{
    attach(isovalues_, isovalues);
}

// Each pointer that a setter attaches has its release here; a further data object needs both.
void PoMeshFilled::forgetData(const PbBase& data)
{
    release(mesh_, data);
    release(mapping_, data);
    release(isovalues_, data);
}

void PoMeshFilled::buildGeometry(SoSeparator& geometry)
{
    // A single row or column has no cell to fill, so nothing is added to the geometry; the same
    // goes for a missing values set below.
    if (mesh_ == nullptr || mesh_->rowCount() < 2 || mesh_->columnCount() < 2) {
        return;
    }
    const std::vector<float>* values = mesh_->valuesSet(valuesIndex.getValue());
    if (values == nullptr) {
        return;
    }
    // Heights are null for a negative index and also when the mesh returns no set for the index;
    // both cases draw flat and unlit.
    const std::vector<float>* heights = zValuesIndex.getValue() >= 0 ? mesh_->valuesSet(zValuesIndex.getValue()) : nullptr;
    const Surface surface{*mesh_, *values, heights};
    const bool flat = heights == nullptr;
    AddSurfaceLook(geometry, flat);
    SoNode* colouring = nullptr;
    // Each colouring resets the kept node of the other one, whose per-node array has no use in
    // this build. Any value but COLOR_CONTOURING takes the mapped colours.
    if (coloringType.getValue() == COLOR_CONTOURING) {
        nodeColours_.reset();
        colouring = BandColours(surface, mapping_, isovalues_, flat, bandCoordinates_.get());
    } else {
        bandCoordinates_.reset();
        colouring = MappedColours(surface, mapping_, nodeColours_.get());
    }
    AddMesh(geometry, surface, *colouring, coordinates_.get());
}
