/*
 * Keeps the geometry of every derived kit up to date on demand. Changes to fields or data do not
 * rebuild anything at once; each traversal method first calls ensureCurrent, which compares a text
 * stamp of the present state with the one from the last build and calls buildGeometry if they
 * differ. Connected data objects know the kit as a user, and connected_ records those links so
 * that they can be undone. init must run before any kit is created, as it registers the node
 * classes.
 */
#include "chart3d/PoBase.h"

#include "chart3d/BandedQuadMesh.h"
#include "chart3d/GivingWayText.h"
#include "chart3d/PbBase.h"
#include "chart3d/PixelInset.h"
#include "chart3d/PoAngularAxis.h"
#include "chart3d/PoAxis.h"
#include "chart3d/PoCircleCenterRadius.h"
#include "chart3d/PoLinearAxis.h"
#include "chart3d/PoLinearValueLegend.h"
#include "chart3d/PoMeshFilled.h"
#include "chart3d/PoPolarLinAxis.h"
#include "chart3d/ScreenTextSpace.h"
#include "chart3d/TakenScreenArea.h"
#include "chart3d/ViewportBesideTaken.h"

#include <Inventor/SoDB.h>
#include <Inventor/fields/SoSFNode.h>
#include <Inventor/nodekits/SoAppearanceKit.h>
#include <Inventor/nodekits/SoNodeKit.h>
#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>

SO_KIT_ABSTRACT_SOURCE(PoBase);

void PoBase::init()
{
    // The type stays bad until initClass has run, so further calls return here and no class is
    // registered twice.
    if (PoBase::getClassTypeId() != SoType::badType()) {
        return;
    }
    SoDB::init();
    SoNodeKit::init();
    // A base class has to be registered before the classes derived from it: PoBase before the
    // kits, PoAxis before the individual axes.
    PoBase::initClass();
    BandedQuadMesh::initClass();
    PoMeshFilled::initClass();
    PoLinearValueLegend::initClass();
    PoAxis::initClass();
    PoPolarLinAxis::initClass();
    PoAngularAxis::initClass();
    PoLinearAxis::initClass();
    PoCircleCenterRadius::initClass();
    PixelInset::initClass();
    ScreenTextSpace::initClass();
    GivingWayText::initClass();
    TakenScreenArea::initClass();
    ViewportBesideTaken::initClass();
}

void PoBase::initClass()
{
    SO_KIT_INIT_ABSTRACT_CLASS(PoBase, SoBaseKit, "BaseKit");
}

PoBase::PoBase()
{
    SO_KIT_CONSTRUCTOR(PoBase);
    SO_KIT_ADD_CATALOG_ENTRY(topSeparator, SoSeparator, FALSE, this, "", FALSE);
    // The appearance comes before the geometry under the same separator, so its properties apply
    // to what is drawn there.
    SO_KIT_ADD_CATALOG_ENTRY(appearance, SoAppearanceKit, TRUE, topSeparator, geometry, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(geometry, SoSeparator, FALSE, topSeparator, "", FALSE);
    SO_KIT_INIT_INSTANCE();
}

PoBase::~PoBase()
{
    // Without this the data objects would keep a reference to a destroyed kit.
    for (PbBase* data : connected_) {
        data->removeUser(*this);
    }
}

void PoBase::setDomain(const PbDomain& domain)
{
    domain_ = domain;
    dataChanged();
}

void PoBase::rebuild()
{
    buildGeometry(clearedSeparatorPart("geometry"));
    // The stamp is taken after the build, so field changes made while building do not cause
    // another one.
    builtStamp_ = currentStamp();
}

void PoBase::dataChanged()
{
    // The counter makes the next stamp differ even when no field has changed, and touch notifies
    // the scene that the kit needs another traversal.
    ++dataGeneration_;
    touch();
}

void PoBase::dataDestroyed(PbBase& data)
{
    // All links to the dying object are dropped without calling removeUser on it, and forgetData
    // then lets the derived kit release its own pointers.
    connected_.erase(std::remove(connected_.begin(), connected_.end(), &data), connected_.end());
    forgetData(data);
    dataChanged();
}

SoSeparator& PoBase::clearedSeparatorPart(const char* part)
{
    auto* separator = static_cast<SoSeparator*>(getAnyPart(part, TRUE));
    separator->removeAllChildren();
    return *separator;
}

void PoBase::connect(PbBase& data)
{
    data.addUser(*this);
    connected_.push_back(&data);
}

void PoBase::detach(PbBase* data)
{
    if (data == nullptr) {
        return;
    }
    const auto found = std::find(connected_.begin(), connected_.end(), data);
    if (found != connected_.end()) {
        connected_.erase(found);
    }
    // One object may be connected more than once. If it was connected twice, the first detach
    // removes one entry and keeps the kit registered; the second one unregisters it.
    if (std::find(connected_.begin(), connected_.end(), data) == connected_.end()) {
        data->removeUser(*this);
    }
}

void PoBase::ensureCurrent()
{
    if (currentStamp() != builtStamp_) {
        rebuild();
    }
}

// The kit's own field values and the data generation; the parts are left out, since the
// geometry part changes with every build.
std::string PoBase::currentStamp()
{
    // With generation 3 and two fields holding 1 and 2, the stamp reads "3|1|2".
    std::string stamp = std::to_string(dataGeneration_);
    const SoFieldData* fields = getFieldData();
    for (int i = 0; i < fields->getNumFields(); ++i) {
        SoField* field = fields->getField(this, i);
        if (field->isOfType(SoSFNode::getClassTypeId())) {
            continue;
        }
        SbString value;
        field->get(value);
        stamp += '|';
        stamp += value.getString();
    }
    return stamp;
}

void PoBase::GLRender(SoGLRenderAction* action)
{
    // The update has to come before the base class call, which traverses the parts that a rebuild
    // replaces.
    ensureCurrent();
    SoBaseKit::GLRender(action);
}

void PoBase::getBoundingBox(SoGetBoundingBoxAction* action)
{
    ensureCurrent();
    SoBaseKit::getBoundingBox(action);
}

void PoBase::callback(SoCallbackAction* action)
{
    ensureCurrent();
    SoBaseKit::callback(action);
}

void PoBase::rayPick(SoRayPickAction* action)
{
    ensureCurrent();
    SoBaseKit::rayPick(action);
}

void PoBase::getPrimitiveCount(SoGetPrimitiveCountAction* action)
{
    ensureCurrent();
    SoBaseKit::getPrimitiveCount(action);
}
