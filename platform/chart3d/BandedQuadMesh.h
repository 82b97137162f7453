#pragma once

#include <Inventor/nodes/SoQuadMesh.h>

// A quad mesh drawn exactly as SoQuadMesh draws it, strip by strip, that has the GL driver draw
// a band of about two thousand triangles at a time. The software rasteriser bins all it is given
// before it draws, and keeps its bins at their largest size for as long as the context lives:
// a mesh of a hundred thousand triangles sent at once leaves tens of megabytes behind per view.
// Bindings other than per vertex or overall draw as SoQuadMesh does, in one go.
class BandedQuadMesh : public SoQuadMesh {
    SO_NODE_HEADER(BandedQuadMesh);

public:
    // Triangles handed over before the driver is made to draw them.
    static constexpr int kTrianglesPerBand = 2048;

    static void initClass();
    BandedQuadMesh();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~BandedQuadMesh() override = default;

private:
    bool DrawsInBands(SoState* state) const;
};
