// What the document base answers for the parts of the document interface that only a
// measurement document fills in.
#include "document/TavDoc.h"

void CTavDoc::OnFirstIdle() {}

// The output pointers are left untouched, so a caller must look at the result before reading or
// freeing the arrays.
BOOL CTavDoc::Make3DGrid(int, int*, int*, float**, float**, float**)
{
    return FALSE;
}

BOOL CTavDoc::SupportsPowerView()
{
    return FALSE;
}

BOOL CTavDoc::Supports3DViews()
{
    return FALSE;
}

int CTavDoc::GetMaxUpdateRate()
{
    return 0;
}

int CTavDoc::RunAutoGain()
{
    return 0;
}

void CTavDoc::SetGlobalCollect(BOOL) {}

int CTavDoc::GetAverages()
{
    return 0;
}

// The value is dropped and GetAverages still answers 0; a document that keeps averages must
// override both.
void CTavDoc::SetAverages(int) {}

int CTavDoc::GetSmoothing()
{
    return 0;
}

void CTavDoc::SetSmoothing(int) {}

float CTavDoc::GetCentroidAngle(WORD)
{
    return 0.0f;
}

WORD CTavDoc::GetPointCount(WORD)
{
    return 0;
}

WORD CTavDoc::GetNominalPointCount(WORD)
{
    return 0;
}

// Null goes with the point count of 0: a loop bounded by the count never reaches the pointer.
float* CTavDoc::GetProfile(WORD)
{
    return nullptr;
}

// Goes through the virtual call, so a document that overrides only GetPointCount has its plot
// count follow.
WORD CTavDoc::GetPlotPointCount(WORD axis)
{
    return GetPointCount(axis);
}

WORD CTavDoc::GetPlotNominalPointCount(WORD axis)
{
    return GetNominalPointCount(axis);
}

BOOL CTavDoc::IsPerpendicular()
{
    return FALSE;
}

// Nothing is recorded, in keeping with GetClipWidth, which gives 0 for every level.
void CTavDoc::RegisterClipLevel(WORD, CView*) {}

void CTavDoc::UnregisterClipLevel(WORD, CView*) {}

float CTavDoc::GetClipWidth(WORD, WORD)
{
    return 0.0f;
}

float CTavDoc::GetPeakAngle(WORD)
{
    return 0.0f;
}

float CTavDoc::GetWidthRatio(WORD)
{
    return 0.0f;
}

float CTavDoc::GetPeakIrradiance()
{
    return 0.0f;
}

float CTavDoc::GetPeakValue(WORD)
{
    return 0.0f;
}

float CTavDoc::GetZeroLevel()
{
    return 0.0f;
}

// 0 is the single-axis mode, which agrees with IsPerpendicular answering FALSE.
int CTavDoc::GetScanMode()
{
    return 0;
}

float CTavDoc::GetPhi(WORD, int)
{
    return 0.0f;
}

// Unlike the other float getters here, this one is not zero, so a caller can divide by the range.
float CTavDoc::GetAngleRange(int)
{
    return 90.0f;
}

float CTavDoc::GetTheta(int, int)
{
    return 0.0f;
}

float CTavDoc::GetAxisTheta(int, int, WORD)
{
    return 0.0f;
}

// Index 0 is no sign of a match: the theta table is null here.
short CTavDoc::FindThetaIndex(float, int)
{
    return 0;
}

short CTavDoc::FindAxisThetaIndex(float, int, WORD)
{
    return 0;
}

float* CTavDoc::GetThetaTable()
{
    return nullptr;
}

float* CTavDoc::GetAxisThetaTable(WORD)
{
    return nullptr;
}

float* CTavDoc::GetPowerInCone()
{
    return nullptr;
}

// Either pointer may be null when the caller wants one angle only; whichever is given is always
// written.
void CTavDoc::GetCentroidAngles(float* theta, float* phi)
{
    if (theta != nullptr) {
        *theta = 0.0f;
    }
    if (phi != nullptr) {
        *phi = 0.0f;
    }
}

BOOL CTavDoc::IsCrossSectionMode()
{
    return FALSE;
}

float* CTavDoc::GetPowerVsAngle()
{
    return nullptr;
}

WORD CTavDoc::GetPowerVsAngleCount()
{
    return 0;
}

float CTavDoc::GetTotalPower()
{
    return 0.0f;
}

// Zero, not the 1.0 that CScanSettings starts with, so a ratio to it needs a test first.
float CTavDoc::GetReferencePower()
{
    return 0.0f;
}

WORD CTavDoc::GetUnits()
{
    return 0;
}

// Null, not an empty text, so it must be tested before use as a string.
char* CTavDoc::GetReferenceUnitText()
{
    return nullptr;
}

float CTavDoc::GetCalibration()
{
    return 0.0f;
}

float CTavDoc::GetValueAt(WORD, float)
{
    return 0.0f;
}

BOOL CTavDoc::IsMfdMode()
{
    return FALSE;
}

float CTavDoc::GetMfd(WORD)
{
    return 0.0f;
}

float CTavDoc::GetNumericalAperture(WORD, WORD)
{
    return 0.0f;
}

float CTavDoc::GetEffectiveArea(WORD)
{
    return 0.0f;
}

// TRUE comes back although nothing is written, so it does not prove that a file exists.
BOOL CTavDoc::ExportAscii(LPCTSTR)
{
    return TRUE;
}

// The base starts no passes, so there is no result to take over.
void CTavDoc::OnThreadScanDone(WPARAM /*pass*/) {}
