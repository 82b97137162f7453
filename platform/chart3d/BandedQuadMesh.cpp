/*
 * Draws a quad mesh as one strip per pair of neighbouring rows and waits for the GL driver after
 * every batch of strips. GLRender first asks DrawsInBands whether the bindings and coordinates
 * suit this path and otherwise leaves the whole mesh to SoQuadMesh. On the banded path it resolves
 * material, texture coordinates and normals once from the state, and a VertexSender then sends
 * nodes by index. Normals generated here stay read-locked until the last strip has been sent.
 */
#include "chart3d/BandedQuadMesh.h"

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/bundles/SoMaterialBundle.h>
#include <Inventor/bundles/SoTextureCoordinateBundle.h>
#include <Inventor/caches/SoNormalCache.h>
#include <Inventor/elements/SoCoordinateElement.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/elements/SoMaterialBindingElement.h>
#include <Inventor/elements/SoNormalBindingElement.h>
#include <Inventor/system/gl.h>

SO_NODE_SOURCE(BandedQuadMesh);

namespace {

bool PerVertex(int binding)
{
    return binding == SoMaterialBindingElement::PER_VERTEX || binding == SoMaterialBindingElement::PER_VERTEX_INDEXED;
}

// One node's attributes in the order SoQuadMesh sends them.
struct VertexSender {
    const SbVec3f* points;
    const SbVec3f* normals;
    SoMaterialBundle& material;
    const SoTextureCoordinateBundle& textures;
    bool perVertexMaterial;
    bool texturing;

    // The vertex call comes last because GL gives a vertex the normal, colour and texture
    // coordinate that are current when it is issued.
    void Send(int node) const
    {
        // Fills the normal argument of the texture bundle when no normals are in use; it is not
        // sent to GL itself.
        static const SbVec3f kNoNormal(0.0f, 0.0f, 1.0f);
        const SbVec3f& normal = normals != nullptr ? normals[node] : kNoNormal;
        if (normals != nullptr) {
            glNormal3fv(normal.getValue());
        }
        if (perVertexMaterial) {
            material.send(node, TRUE);
        }
        if (texturing) {
            textures.send(node, points[node], normal);
        }
        glVertex3fv(points[node].getValue());
    }
};

} // namespace

void BandedQuadMesh::initClass()
{
    SO_NODE_INIT_CLASS(BandedQuadMesh, SoQuadMesh, "QuadMesh");
}

BandedQuadMesh::BandedQuadMesh()
{
    SO_NODE_CONSTRUCTOR(BandedQuadMesh);
}

bool BandedQuadMesh::DrawsInBands(SoState* state) const
{
    const int material = SoMaterialBindingElement::get(state);
    const SoCoordinateElement* coordinates = SoCoordinateElement::getInstance(state);
    // The nodes are rows · columns consecutive points from startIndex on, so the points left after
    // it must cover them: start 10 with a 3 × 4 mesh needs at least 22 points.
    const int start = startIndex.getValue();
    const int rows = verticesPerColumn.getValue();
    const int columns = verticesPerRow.getValue();
    return vertexProperty.getValue() == nullptr && PerVertex(SoNormalBindingElement::get(state)) &&
           (material == SoMaterialBindingElement::OVERALL || PerVertex(material)) && coordinates->is3D() &&
           start >= 0 && rows >= 2 && columns >= 2 && coordinates->getNum() - start >= rows * columns;
}

void BandedQuadMesh::GLRender(SoGLRenderAction* action)
{
    SoState* state = action->getState();
    if (!DrawsInBands(state)) {
        SoQuadMesh::GLRender(action);
        return;
    }
    if (!shouldGLRender(action)) {
        return;
    }
    // Too large to be worth a render cache.
    SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);

    SoMaterialBundle material(action);
    const SoTextureCoordinateBundle textures(action, TRUE, FALSE);
    // Normals serve lighting and texture coordinate functions; without either, none are generated.
    const bool needNormals = !material.isColorOnly() || textures.isFunction();
    const SoCoordinateElement* coordinates = nullptr;
    const SbVec3f* normals = nullptr;
    getVertexData(state, coordinates, normals, needNormals);
    SoNormalCache* normalCache = nullptr;
    if (needNormals && normals == nullptr) {
        normalCache = generateAndReadLockNormalCache(state);
        normals = normalCache->getNormals();
    }
    // Must precede the first glBegin: with an overall material this is the only one sent.
    material.sendFirst();

    const VertexSender sender{coordinates->getArrayPtr3() + startIndex.getValue(), needNormals ? normals : nullptr,
                              material, textures, PerVertex(SoMaterialBindingElement::get(state)),
                              textures.needCoordinates() != FALSE};
    const int rows = verticesPerColumn.getValue();
    const int columns = verticesPerRow.getValue();
    int trianglesInBand = 0;
    for (int row = 0; row + 1 < rows; ++row) {
        glBegin(GL_QUAD_STRIP);
        for (int column = 0; column < columns; ++column) {
            // Alternating between this row and the next forms the strip, so an inner row is sent
            // twice, once for each strip it borders.
            sender.Send(row * columns + column);
            sender.Send((row + 1) * columns + column);
        }
        glEnd();
        // With 101 columns a strip has 200 triangles, so the driver is made to draw after 11
        // strips, at 2200. The check follows glEnd because GL does not allow glFinish between
        // glBegin and glEnd.
        trianglesInBand += 2 * (columns - 1);
        if (trianglesInBand >= kTrianglesPerBand) {
            // Drawn before the next band is binned: a band merely flushed may wait in a scene of
            // its own while the next ones are binned, and every scene keeps its size.
            glFinish();
            trianglesInBand = 0;
        }
    }
    if (normalCache != nullptr) {
        readUnlockNormalCache();
    }
}
