#include "chart3d/PoMeshFilled.h"

#include "chart3d/ContourBands.h"
#include "chart3d/KitGeometry.h"
#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbMesh.h"
#include "chart3d/PbNonLinearDataMapping2.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoMaterialBinding.h>
#include <Inventor/nodes/SoQuadMesh.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>

#include <cstddef>
#include <limits>

SO_KIT_SOURCE(PoMeshFilled);

namespace {

constexpr float kCreaseAngle = 0.8f;

struct Surface {
    const PbMesh& mesh;
    const std::vector<float>& values;
    const std::vector<float>* heights;

    SbVec3f node(std::int32_t row, std::int32_t column) const
    {
        const SbVec2f xy = mesh.nodePosition(row, column);
        const float z = heights != nullptr ? (*heights)[index(row, column)] : 0.0f;
        return SbVec3f(xy[0], xy[1], z);
    }
    float value(std::int32_t row, std::int32_t column) const { return values[index(row, column)]; }
    std::size_t index(std::int32_t row, std::int32_t column) const
    {
        return static_cast<std::size_t>(row * mesh.columnCount() + column);
    }
};

void AddSurfaceLook(SoSeparator& geometry, bool flat)
{
    if (flat) {
        KitGeometry::AddBaseColorLook(geometry);
        return;
    }
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    hints->shapeType = SoShapeHints::UNKNOWN_SHAPE_TYPE;
    hints->creaseAngle = kCreaseAngle;
    geometry.addChild(hints);
}

void AddMappedSurface(SoSeparator& geometry, const Surface& surface, const PbNonLinearDataMapping2* mapping)
{
    const std::int32_t rows = surface.mesh.rowCount();
    const std::int32_t columns = surface.mesh.columnCount();
    auto* coordinates = new SoCoordinate3;
    auto* material = new SoMaterial;
    coordinates->point.setNum(rows * columns);
    material->diffuseColor.setNum(rows * columns);
    SbVec3f* points = coordinates->point.startEditing();
    SbColor* colors = material->diffuseColor.startEditing();
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            const std::size_t i = surface.index(row, column);
            points[i] = surface.node(row, column);
            colors[i] = mapping != nullptr ? mapping->getColor(surface.value(row, column)) : SbColor(1, 1, 1);
        }
    }
    coordinates->point.finishEditing();
    material->diffuseColor.finishEditing();

    auto* binding = new SoMaterialBinding;
    binding->value = SoMaterialBinding::PER_VERTEX;
    auto* quads = new SoQuadMesh;
    quads->verticesPerRow = columns;
    quads->verticesPerColumn = rows;
    geometry.addChild(coordinates);
    geometry.addChild(material);
    geometry.addChild(binding);
    geometry.addChild(quads);
}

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

SbColor BandColor(const ContourBands& bands, int band, const PbNonLinearDataMapping2* mapping)
{
    if (mapping == nullptr) {
        return SbColor(1.0f, 1.0f, 1.0f);
    }
    const float lower = band == 0 ? std::numeric_limits<float>::lowest()
                                  : bands.levels()[static_cast<std::size_t>(band - 1)];
    return mapping->getColor(lower);
}

void AddContouredSurface(SoSeparator& geometry, const Surface& surface, const PbNonLinearDataMapping2* mapping,
                         const PbIsovaluesList* isovalues)
{
    const ContourBands bands(ContourLevels(isovalues, mapping));
    std::vector<SbColor> bandColors;
    for (int band = 0; band <= static_cast<int>(bands.levels().size()); ++band) {
        bandColors.push_back(BandColor(bands, band, mapping));
    }

    std::vector<SbVec3f> points;
    std::vector<int32_t> counts;
    std::vector<SbColor> colors;
    const ContourBands::Sink collect = [&](const ContourBands::Polygon& piece, int band) {
        for (const auto& vertex : piece) {
            points.push_back(vertex.position);
        }
        counts.push_back(static_cast<int32_t>(piece.size()));
        colors.push_back(bandColors[static_cast<std::size_t>(band)]);
    };
    const auto vertex = [&](std::int32_t row, std::int32_t column) {
        return ContourBands::Vertex{surface.node(row, column), surface.value(row, column)};
    };
    for (std::int32_t row = 0; row + 1 < surface.mesh.rowCount(); ++row) {
        for (std::int32_t column = 0; column + 1 < surface.mesh.columnCount(); ++column) {
            const auto a = vertex(row, column);
            const auto b = vertex(row, column + 1);
            const auto c = vertex(row + 1, column + 1);
            const auto d = vertex(row + 1, column);
            bands.cutTriangle(a, b, c, collect);
            bands.cutTriangle(a, c, d, collect);
        }
    }
    if (counts.empty()) {
        return;
    }
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, static_cast<int>(points.size()), points.data());
    auto* material = new SoMaterial;
    material->diffuseColor.setValues(0, static_cast<int>(colors.size()), colors.data());
    auto* binding = new SoMaterialBinding;
    binding->value = SoMaterialBinding::PER_FACE;
    auto* faces = new SoFaceSet;
    faces->numVertices.setValues(0, static_cast<int>(counts.size()), counts.data());
    geometry.addChild(coordinates);
    geometry.addChild(material);
    geometry.addChild(binding);
    geometry.addChild(faces);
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
    SO_KIT_DEFINE_ENUM_VALUE(ColoringType, COLOR_MAPPING);
    SO_KIT_DEFINE_ENUM_VALUE(ColoringType, COLOR_CONTOURING);
    SO_KIT_SET_SF_ENUM_TYPE(coloringType, ColoringType);
    SO_KIT_INIT_INSTANCE();
}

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

void PoMeshFilled::forgetData(const PbBase& data)
{
    release(mesh_, data);
    release(mapping_, data);
    release(isovalues_, data);
}

void PoMeshFilled::buildGeometry(SoSeparator& geometry)
{
    if (mesh_ == nullptr || mesh_->rowCount() < 2 || mesh_->columnCount() < 2) {
        return;
    }
    const std::vector<float>* values = mesh_->valuesSet(valuesIndex.getValue());
    if (values == nullptr) {
        return;
    }
    const std::vector<float>* heights = zValuesIndex.getValue() >= 0 ? mesh_->valuesSet(zValuesIndex.getValue()) : nullptr;
    const Surface surface{*mesh_, *values, heights};
    AddSurfaceLook(geometry, heights == nullptr);
    if (coloringType.getValue() == COLOR_CONTOURING) {
        AddContouredSurface(geometry, surface, mapping_, isovalues_);
    } else {
        AddMappedSurface(geometry, surface, mapping_);
    }
}
