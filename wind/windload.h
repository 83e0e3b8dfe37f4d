#pragma once
/// The two wind-load computations: ASCE 7 components and cladding (codes IBC, BOCA, SBCCI)
/// and the 1997 UBC method. Both derive the load from the wind working values of the design
/// state and write it back into the design and the main window's boxes.

#include <QString>

#include "catalogue/database.h"
#include "design/designstate.h"
#include "design/messages.h"

namespace plx {

/// The main window's boxes the write-back fills. Setting the psf text runs that box's change
/// rule, as a typed change would (without counting as an override).
class WindBoxes {
  public:
    virtual ~WindBoxes() = default;
    virtual void SetWLpsfText(const QString& text) = 0;
    virtual void SetColHeightText(const QString& text) = 0;
    virtual void SetULengthdText(const QString& text) = 0;
    virtual void SetTribWidthText(const QString& text) = 0;
    virtual void SetWLplfText(const QString& text) = 0;
};

enum class WindOutcome {
    Derived,     // inputs complete, results written
    Incomplete,  // an input is missing or not above zero; nothing written
    Constraint,  // mean roof height above 60 ft ("Program Constraint"); nothing written
    NoGust,      // no gust coefficient for the exposure and height; nothing written
    Failed,      // a database failure, reported; nothing more written
};

/// The effective wind area of a member (sq ft): span x tributary width, at least span^2 / 3.
double EffectiveWindArea(double span, double tributaryWidth);
/// The external pressure coefficient GCp for an effective wind area: -1.1 up to 10 sq ft,
/// -0.8 from 500 sq ft, logarithmic between.
double ExternalPressureCoefficient(double area);
/// The UBC pressure coefficient Cq for a tributary area (sq ft).
double UbcPressureCoefficient(double area);

/// The IBC, BOCA and SBCCI computation. `pressureCalcNeeded`: derive the load afresh (and
/// clear the flag); otherwise the load in WindLoad (a typed one) is kept and written back.
WindOutcome VerifyRequiredData(Database& db, DesignState& s, Messages& msg, WindBoxes& boxes,
                               bool& pressureCalcNeeded);

/// The UBC computation; it always derives the load.
WindOutcome VerifyRequiredDataUBC(Database& db, DesignState& s, Messages& msg, WindBoxes& boxes);

}  // namespace plx
