#pragma once
/// The one design the program works on: member, product, wind inputs, scalar values,
/// constants and working values. Owned by the application and handed by reference to every
/// subsystem; nothing else holds design data.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>

namespace plx {

/// The kind of member. Files and the catalogue spell it "C", "S", "H"; any other letter is
/// None, which no check or list statement accepts.
enum class MemberKind { None, Column, Stud, Header };

MemberKind MemberKindFromLetter(const QString& letter);  // any case
QString MemberLetter(MemberKind kind);                   // "C", "S", "H"; "" for None
/// "Column", "Stud", "Header"; "" for None.
QString MemberTypeWord(MemberKind kind);
QString MemberTypeWord(const QString& letter);
inline bool IsColumnOrStud(MemberKind k) {
    return k == MemberKind::Column || k == MemberKind::Stud;
}

/// The building code, as the checks and the wind computations tell them apart. Files, the
/// catalogue and the building-code tab spell it as text ("IBC", "UBC", "Wisconsin" ...); it is
/// read into this in one place.
enum class CodeKind { Other, Ibc, Boca, Sbcci, Ubc, Wisconsin };
/// The code a text names, in any letter case; any other text is Other.
CodeKind CodeKindOf(const QString& text);
/// IBC, BOCA and SBCCI take the ASCE 7 wind method.
inline bool IsAsce(CodeKind k) {
    return k == CodeKind::Ibc || k == CodeKind::Boca || k == CodeKind::Sbcci;
}

/// A design's building code: the kind every rule reads, and the name the design file or the
/// building-code tab gave it, which only the file and the texts shown repeat (a file's "ibc"
/// is IBC and is written back as "ibc"; an unknown "NBC" is Other and stays "NBC"). The kind
/// is read from the name once, here, so the two never disagree.
class CodeChoice {
  public:
    CodeChoice() = default;  // none chosen: Other, ""
    /// The code a design file (or any stored text) names, kept as spelled.
    static CodeChoice FromText(const QString& text) { return {CodeKindOf(text), text}; }
    /// The code under its own name, as the building-code tab chooses it: "IBC", "BOCA",
    /// "SBCCI", "UBC", "Wisconsin"; Other has the empty name.
    static CodeChoice Of(CodeKind kind);

    CodeKind kind() const { return kind_; }
    /// The name as stored.
    const QString& text() const { return text_; }
    bool isAsce() const { return IsAsce(kind_); }
    bool operator==(CodeKind k) const { return kind_ == k; }
    bool operator==(const CodeChoice&) const = default;

  private:
    CodeChoice(CodeKind kind, QString text) : kind_(kind), text_(std::move(text)) {}
    CodeKind kind_ = CodeKind::Other;
    QString text_;
};

/// The height (a header's rough opening) the height box accepts, in feet: 4 to 60 for columns
/// and studs, 1 to 30 for headers.
struct HeightLimits {
    double minimum, maximum;
};
HeightLimits HeightLimitsOf(MemberKind kind);

/// What the two duration-factor lists offer, "0.90" to "1.60".
const QStringList& DurationFactorTexts();

/// A design's overall verdict; "PASS" or "FAIL" only where it is shown or written.
enum class Outcome { Fail, Pass };
QString OutcomeText(Outcome o);

struct MemberData {
    MemberKind MemberType = MemberKind::None;
    double TributaryWidth = 0;  // feet
    double Height = 0;          // feet (a header's rough opening)
    double AxialLoad = 0;       // lbs ("C","S") or plf ("H")
    double Span = 0;            // feet
    double VerticalLoad = 0;    // copy of AxialLoad
    double Depth = 0;           // inches
    qint16 Plies = 0;
    double Width = 0;       // inches, one ply
    double TotalWidth = 0;  // inches
    bool TribWidthTyped = false;
};

struct ProductSpec {
    qint16 ProductTypeID = 0;
    double ShearModElas = 0;
    double ModElas = 0;
    double FlexStress = 0;
    double CompPerpPar = 0;
    double CompPerpPerp = 0;
    double CompPar = 0;
    double HorizShr = 0;
    double SizeFact = 0;
    QString ProductType;
    double PlankHorizShr = 0;
    double PlankFlexStress = 0;
    double PlankCompPerp = 0;
    QString Orientation;
    double PlankSizeFact = 0;
};

struct WindData {
    QString WindSpeedText;
    QString ExposureType;
    qint16 HurricaneArea = 0;  // -1 true
    double Importance = 0;
    QString MeanRoofHght;
    QString OccupancyType;
    QString TribWidthIndex;
};

/// The code's wind derivation as last made for this design, for the calculation details.
struct WindDerivation {
    bool made = false;
    bool ubc = false;
    // As derived: the wind dialog resets its working values when it opens again.
    QString exposure;
    double roofHeight = 0;           // ft
    double coefficient = 0;          // Kz (ASCE 7) or Ce (UBC)
    double area = 0;                 // sq ft: effective wind area, or the UBC tributary area
    double pressureCoefficient = 0;  // GCp or Cq
    double importance = 0;
    double speed = 0;               // basic wind speed V (mph) or the UBC wind pressure qs (psf)
    double pressure = 0;            // psf, before rounding
    double load = 0;                // psf, as derived (rounded to 1 place)
    double deflectionPressure = 0;  // psf
};

struct DesignState {
    MemberData member;
    ProductSpec product;
    WindData wind;

    // Scalar design values
    double UnbracedLengthWidth = 0;
    double UnbracedLengthDepth = 0;
    double CompressionDurationFactor = 0;
    double BendingDurationFactor = 0;
    double KCE = 0;
    double KF = 0;
    double C = 0;
    double WindLoad = 0;
    double WindLoadPLF = 0;
    double DeflectionPressure = 0;
    CodeChoice BuildingCode;
    double BasicWindSpeed = 0;
    qint16 NailSize = 0, NailQTY = 0, SHWValue = 0, SHWQty = 0;
    QString SHWNailing;
    double ShearModulusElasticity = 0, ModulusElasticity = 0, FlexuralStress = 0,
           CompressionPerpParallel = 0, CompressionPerpPerpendicular = 0, CompressionParallel = 0,
           HorizontalShear = 0;
    double SizeFactor = 0;
    Outcome CheckOutcome = Outcome::Fail;
    bool SettingsChanged = false;
    bool PlateCompressionExceeded = false;

    // Design constants (table "Constants")
    double BuckleLengthCoef = 0;
    qint16 BeamStabilityFactor = 0;
    qint16 CurvatureFactor = 0;
    qint16 ColumnDeflectionLimit = 0;
    qint16 FlatUseFactor = 0;
    qint16 FormFactor = 0;
    qint16 TemperatureFactor = 0;
    qint16 VolumeFactor = 0;
    qint16 WetServiceFactor = 0;
    double PlateValue = 0;
    double ColumnDeflectionStatic = 0;
    double StudDeflectionStatic = 0;
    double HeaderDeflectionStatic = 0;
    double StudDeflectionLimit = 0;
    double HeaderDeflectionLimit = 0;

    // Wind working values
    double RoofHeight = 0;
    double WindSpan = 0;
    double ImportanceFactor = 0;
    QString WindSpeedChoice;
    QString OccupancyChoice;
    double PressureCoefficient = 0;
    qint16 HurricaneProne = 0;
    double CalculatedWindLoad = 0;
    qint16 WindLoadOverridden = 0;
    WindDerivation windDerivation;
};

}  // namespace plx
