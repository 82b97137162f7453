#pragma once

#include "chart3d/KeptNode.h"
#include "chart3d/PoBase.h"

#include <Inventor/fields/SoSFEnum.h>
#include <Inventor/fields/SoSFInt32.h>

class PbIsovaluesList;
class SoCoordinate3;
class SoMaterial;
class SoTextureCoordinate2;
class PbMesh;
class PbNonLinearDataMapping2;

// A filled surface over every cell of a mesh. Coloured by the mapping per node and interpolated
// across cells (COLOR_MAPPING), or cut along the isovalues into bands of one colour each
// (COLOR_CONTOURING: a band from level L up gets the mapping's colour of L, the band below the
// lowest level the mapping's lowest colour). Flat at z = 0 while zValuesIndex is negative, and then
// drawn in its exact colours; otherwise the heights come from that values set and the surface is
// lit.
class PoMeshFilled : public PoBase {
    SO_KIT_HEADER(PoMeshFilled);

public:
    enum ColoringType { COLOR_MAPPING = 2, COLOR_CONTOURING = 3 };

    SoSFInt32 valuesIndex;
    SoSFInt32 zValuesIndex;
    SoSFEnum coloringType;

    static void initClass();
    PoMeshFilled();

    // The data objects stay the caller's; the kit follows their changes.
    void setMesh(PbMesh* mesh);
    void setDataMapping(PbNonLinearDataMapping2* mapping);
    void setIsovaluesList(PbIsovaluesList* isovalues);
    const PbIsovaluesList* getIsovaluesList() const { return isovalues_; }

protected:
    ~PoMeshFilled() override;
    void buildGeometry(SoSeparator& geometry) override;
    void forgetData(const PbBase& data) override;

private:
    PbMesh* mesh_ = nullptr;
    // The per-node arrays: coordinates, and the colours or band coordinates of the colouring.
    KeptNode<SoCoordinate3> coordinates_;
    KeptNode<SoMaterial> nodeColours_;
    KeptNode<SoTextureCoordinate2> bandCoordinates_;
    PbNonLinearDataMapping2* mapping_ = nullptr;
    PbIsovaluesList* isovalues_ = nullptr;
};
