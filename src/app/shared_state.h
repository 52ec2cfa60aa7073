#pragma once
// The shared module state: the one set of variables through which the windows
// hand data to each other for the whole run, and the working memory of the
// long computations. Windows read and assign the members directly.
//
// Start values: every fixed text holds its N NUL characters (which trimming
// keeps), every variant is empty, every array element is empty (variants) or
// the empty text (texts). Arrays have fixed bounds and are never resized; an
// index outside them throws std::out_of_range. Where a window's load or
// activation sets a variable, that window does it; the comment says so.
//
// A window that opens another writes everything the target needs before it
// loads and shows it; a dialog that answers writes its answer and unloads, and
// the opener reads it at its next activation or button press.

#include <string>

#include "common/fixed_text.h"
#include "common/variant.h"
#include "common/vb_array.h"

struct SharedState {
    // ---- Product selection: the product in hand, handed to the analysis windows ----

    // Radial test file of the product: "zradus", "piszov", "self.rad" or a browsed path;
    // set to "zradus" at every load of the group window.
    FixedText<50> DistributionFileName;
    // Model designation of the product in hand; first five characters "Tavik" = on-line button
    // dripper.
    FixedText<20> SelectedModel;
    // Nozzle text of the selected row: one nozzle or two joined by "x".
    FixedText<20> SelectedNozzle;
    // Main (or only) nozzle size in mm as text; regulated flow for a regulated row.
    FixedText<5> Nozzle1;
    // Second nozzle size in mm as text of a two-nozzle sprinkler.
    FixedText<5> Nozzle2;
    // Operating pressure of the selected row as text (bar; US psi).
    FixedText<10> SelectedPressureText;
    // The pressure range of a row rated over a range ("20-60"), handed to the lateral window
    // beside an empty pressure box; empty for a row of one pressure.
    FixedText<10> PressureRangeText;
    // Discharge of the selected row as text; a table loader also keeps "yesh" (regulated) here.
    FixedText<6> SelectedDischargeText;
    // Lateral length handed to the lateral window (m; US ft).
    FixedText<6> LateralLengthText;
    // Dripper spacing of the selected dripline row (cm; US in).
    FixedText<10> SpacingText;
    // Emitter-law code: 0 nominal flow, 3 garden, 33 agricultural, 681 mini-, 3970
    // micro-sprinklers, any other value a dripline.
    Variant ProductCode;
    // Coefficient k of the emitter law q = k * H^x (q l/h, H m); the nominal flow when x = 0.
    Variant EmitterK;
    // Exponent x of the emitter law; 0 = pressure-compensated or regulated.
    Variant EmitterX;
    // Inside diameter of the lateral pipe in mm; may hold a number as text.
    Variant LateralInnerDiameter;
    // Coefficient c of the per-emitter local head loss c * Q^m (Q l/h, loss m).
    Variant InsertionLossCoefficient;
    // Exponent m of the per-emitter local head loss.
    Variant InsertionLossExponent;
    // Length term e (m) of the friction length per spacing S - 0.07 + e.
    Variant SpacingLengthCorrection;
    // Product category (0 driplines, 3 sprinklers) or, for the distribution windows, the
    // spacing layout (0 square or rectangular, 1 triangular).
    Variant CategoryOrLayout;
    // Equivalent single-orifice nozzle diameter d (mm), Q[m3/h] = 0.01165 * d^2 * sqrt(H[m]).
    Variant EquivalentNozzleDiameter;
    // Discharge of the selected row as a number; in the lateral solver one emitter's discharge
    // at the required inlet head.
    Variant SelectedDischarge;
    // Pressure of the selected row in bar (US: psi / 14.50377).
    Variant SelectedPressureBar;
    // Pressure field of the current catalogue record or selected row, display units.
    FixedText<10> RowPressureText;
    // Code of the selected series or model, naming its data files.
    FixedText<15> ModelCode;
    // Series code, base name of a series data file.
    FixedText<15> SeriesFileName;
    // Display title of the selected product; catalogue panel caption and report title.
    FixedText<100> ProductTitle;
    // Row of the catalogue performance grid chosen at the hand-off; a counter elsewhere.
    Variant SelectedRow;
    // Per catalogue grid row r: (1, r) nozzle designation, (2, r) pressure text, (3, r) numeric
    // nozzle size; row 0 and column 0 carry nothing.
    VArray2<std::string, 0, 3, 0, 51> NozzleTable;
    // Record number of the chosen test in the distribution file; blank = search by model.
    FixedText<5> DistributionRecordNo;
    // Source of the distribution data: "1" maker data, "11" self test along a radius, "16" self
    // test of a can grid.
    FixedText<5> DistributionMode;
    // Discharge (m3/h) of the offer chosen in the requirements search; set to 0 at every load
    // of the group window.
    Variant OfferDischarge;
    // Spacings of the open-field offer chosen in the requirements search, in the window's length
    // unit (between sprinklers, between lines); 0 for a tunnel offer. The distribution test
    // window puts them in the first row of its spacing table at its next load and empties them.
    Variant OfferSprinklerSpacing;
    Variant OfferLineSpacing;
    // 1 when the offer chosen in the requirements search was rated in its tunnel, else 0; read
    // and emptied by the distribution test window's next load, like the spacings.
    Variant OfferInTunnel;

    // ---- Pipe selection: written whole by the pipe data base at one cell click ----

    // Standard and material of the picked pipe.
    FixedText<15> SelectedPipeStandard;
    // Pressure class of the picked pipe.
    FixedText<13> SelectedPipeClass; // room for a class name such as "Class     4"
    // Size text of the picked pipe with its unit suffix, e.g. "32 mm"; blanked at every load of
    // the lateral window.
    FixedText<10> SelectedPipeOD;
    // Inner diameter of the picked pipe in mm as text (blank for an empty cell).
    FixedText<6> SelectedPipeID;
    // Hazen-Williams coefficient C of the picked pipe as text.
    FixedText<6> SelectedPipeC;
    // Pipes of the picked table in the picked class: (r, 1) row label as shown, (r, 2) the
    // clicked column's cell, (r, 3) the size text a pick of the row hands on ("110 mm", empty for a
    // row without a diameter); row 0 and column 0 carry nothing.
    VArray2<std::string, 0, 51, 0, 3> PipeClassList;
    // Lateral pipe's inside diameter as number text ("0" = typed by the user); in the catalogue
    // loaders the wetted-diameter field of the current record.
    FixedText<10> DiameterText;

    // ---- Lateral analysis: inputs, march, profile, results, manifold and flushing settings ----

    // Lateral criterion in %: maximum flow variation or emission uniformity.
    Variant TargetPercent;
    // Emitter spacing S in m.
    Variant EmitterSpacing;
    // Required inlet head H in m.
    Variant InletHead;
    // Running head (m) of the march from the lateral end; after a run the computed inlet head.
    Variant MarchHead;
    // Trial head (m) at the lateral end, corrected per iteration.
    Variant EndHead;
    // Head (m) in the distributer (supply manifold).
    Variant DistributerHead;
    // Discharge (l/h) of the current emitter in the march.
    Variant EmitterFlow;
    // Distance marched (m) from the lateral end; after a run the computed lateral length.
    Variant MarchedLength;
    // End distance (m) of the current ground-profile segment during the march.
    Variant SegmentEnd;
    // Ground profile: slot i = elevation text at the i-th whole metre (US foot) from the inlet,
    // empty = no point; slots 1 to 3000 are emptied at every load of the lateral window.
    VArray<std::string, 0, 3000> ProfileElevationText;
    // Per run: slot k = length (m) of profile segment k from the lateral end; slot 10 holds the
    // final emitter flow after the march.
    VArray<Variant, 0, 15> ProfileSegmentLength;
    // Per run: slot k = elevation drop (m) of segment k; after the march slot 8 = typed lateral
    // length, slot 9 = marched length.
    VArray<Variant, 0, 15> ProfileSegmentDrop;
    // Per run: elevation text of the k-th profile point counted from the lateral end.
    VArray<std::string, 0, 65> SegmentElevationText;
    // Abscissa step of the pressure curve in emitters (1, or 10 for sprinkler laterals).
    Variant CurveStep;
    // Result: total lateral discharge as text.
    FixedText<10> ResultLateralDischarge;
    // Result: minimum emitter discharge, two decimals.
    FixedText<10> ResultMinDischarge;
    // Result: maximum emitter discharge, two decimals.
    FixedText<10> ResultMaxDischarge;
    // Result: mean emitter discharge.
    FixedText<10> ResultMeanDischarge;
    // Result: number of emitters of the computed lateral.
    FixedText<10> ResultEmitterCount;
    // Result: computed lateral length (m; US ft).
    FixedText<10> ResultLateralLength;
    // Inside diameter (mm) of the distributer; set at every load of the lateral window.
    Variant DistributerInnerDiameter;
    // Inside diameter (mm) of the drainage (flushing) manifold; set at every load of the
    // lateral window.
    Variant DrainageInnerDiameter;
    // 1 = the pipe data base was opened from a manifold box; set to 0 at every load of the
    // lateral window.
    Variant ManifoldPipePending;
    // Flushing panel's "r/c" toggle; set to 0 at every activation of the lateral window.
    Variant FlushLayoutRC;
    // Flushing panel's "u/d" toggle; set to 0 at every activation of the lateral window.
    Variant FlushLayoutUD;
    // Third layout toggle of the flushing panel; set to 1 at every activation of the lateral
    // window.
    Variant FlushLayoutThird;

    // ---- Navigation, units, help memory, printing and the start-up menu ----

    // Where the current window's back navigation goes: "cat", "fo2" to "fo5" (trimmed).
    FixedText<10> ReturnTag;
    // Second level of the return stack; nothing writes it in this program.
    FixedText<10> PreviousReturnTag;
    // Unit system: 0 (or empty) metric, 1 US driplines, 1.5 US micro- and mini-sprinklers,
    // 2 US sprinklers.
    Variant UnitSystem;
    // Help level of the catalogue windows: 0 group text, 1 model text; set to 0 at every load
    // of the group window and of the micro-sprinkler, lawn and agricultural catalogues.
    Variant HelpLevel;
    // Help panel's visibility memory: slot k = 1 when panel k was visible at Help; slot 10 = 1
    // while the lateral-length tables are open from the lateral window.
    VArray<Variant, 0, 11> HelpSavedVisibility;
    // Catalogue help memory: "True"/"False" visibility of the catalogue's Panel3D2.
    FixedText<5> HelpSavedPanel;
    // Catalogue help memory: visibility of Frame1.
    FixedText<5> HelpSavedFrame1;
    // Catalogue help memory: visibility of Frame2.
    FixedText<5> HelpSavedFrame2;
    // Dripline catalogue help memory: visibility of Frame3.
    FixedText<5> HelpSavedFrame3;
    // Dripline catalogue help memory: visibility of SSCommand1.
    FixedText<5> HelpSavedButton1;
    // Dripline catalogue help memory: visibility of SSCommand2.
    FixedText<5> HelpSavedButton2;
    // Agricultural catalogue help memory: visibility of the group panel GroupPanelIndex.
    FixedText<5> HelpSavedGroupPanel;
    // Page counter of the printed job; the page line is printed from page 2 on.
    Variant PageNumber;
    // Page number of the distribution-pattern page of the distribution and greenhouse reports.
    Variant PatternPageNumber;
    // Media entries are shown only when this reads as true; set to "false" at every load of the
    // start-up menu.
    FixedText<6> MediaFlag;

    // ---- Requirements search (inside the group window) ----

    // Inputs and tunnel layout of the search: (15, 1) precision or pattern share in %,
    // (16, 1) wall distance, (17, 1) tunnel width, (18, 1) sprinkler spacing, (19, 1) can step,
    // (20, 1) number of laterals, (1..4, 1) lateral positions, (1..4, 2) sprinkler spacings.
    VArray2<Variant, 0, 21, 0, 2> RequirementsTable;
    // The line spacing typed before the tunnel layout was chosen.
    Variant SavedLineSpacing;

    // ---- Catalogue loaders ----

    // Record buffer of the catalogue performance files.
    FixedText<40> PerformanceRecord;
    // Each item read from a ".tab" performance table.
    FixedText<365> TabItem;
    // Nozzle field of the current performance record; regulator colour in the regulator table.
    FixedText<10> RecordNozzleText;
    // Nozzle-colour field of the current regulator record.
    FixedText<10> RecordColorText;
    // Second wetted-diameter field of the current record.
    FixedText<10> RecordDiameter2Text;
    // Discharge field of the current series performance record (gph text in US units).
    FixedText<10> RecordDischargeText;
    // Features-text file of the chosen micro-sprinkler sub-model; a text accumulator for the
    // main and submain analysis.
    FixedText<9> FeaturesFileName;
    // Label of the clicked micro-sprinkler series picture.
    FixedText<15> SeriesLabelText;
    // Scratch text for aligning and trimming codes and list columns.
    FixedText<10> ModelCodeText;
    // Agricultural catalogue: index 0 to 4 of the group panel shown.
    Variant GroupPanelIndex;

    // ---- Distribution test, simulation and pattern view ----

    // Current radial test record: 365 header characters, then 73 five-character catches.
    FixedText<730> DistributionRecord;
    // One half of a test record: header when listing files, catches when building the profile.
    FixedText<365> RecordHalf;
    // Record buffer of the archive files.
    FixedText<500> ArchiveRecordBuffer;
    // Record buffer of the save and delete of own tests.
    FixedText<730> TestRecordBuffer;
    // Pressure field text of the current test record; may hold a number as text.
    Variant RecordPressureText;
    // Test duration in minutes of the current test.
    Variant TestDuration;
    // Catch-can opening area of the current test.
    Variant CanArea;
    // Discharge scaling factor of the radial profile.
    Variant DischargeFactor;
    // 1 = print the distribution pattern with the report.
    Variant PrintPatternFlag;
    // The distribution report's second option flag.
    Variant PrintCurveFlag;
    // Shared 61 x 61 work grids: pattern quadrants, sprinkler positions, the length tables'
    // result table (A).
    VArray2<Variant, 0, 60, 0, 60> WorkGridA;
    VArray2<Variant, 0, 60, 0, 60> WorkGridB;
    VArray2<Variant, 0, 60, 0, 60> WorkGridC;
    VArray2<Variant, 0, 60, 0, 60> WorkGridD;
    // Work grids of the distribution simulation only.
    VArray2<Variant, 0, 60, 0, 60> WorkGridE;
    VArray2<Variant, 0, 60, 0, 60> WorkGridF;
    // Overlapped precipitation grid of the simulated layout; the greenhouse zone grid.
    VArray2<Variant, 0, 60, 0, 60> OverlapGrid;
    // Flat list of overlap cell values for the low-quarter search.
    VArray<Variant, 0, 3600> CellValueList;
    // Second list of cell values summed for a uniformity figure.
    VArray<Variant, 0, 900> CellValueList2;
    // Overlap cell values inside the tree circles.
    VArray<Variant, 0, 3600> TreeCellValues;
    // Tree-crop settings of the distribution window.
    VArray<Variant, 0, 20> TreeSettings;
    // Radial catch profile: element i + 1 = catch at i can spacings; element 0 extrapolated.
    VArray<Variant, 0, 100> RadialProfile;
    // Number of overlap-grid cells along x.
    Variant GridCellsX;
    // Number of overlap-grid cells along y.
    Variant GridCellsY;
    // Cell size of the overlap grid in tenths of the length unit.
    Variant CellSize;
    // Radial can spacing of the current profile x 10.
    Variant CanSpacingTimes10;
    // Mean of the grid's cell values.
    Variant MeanCellValue;
    // Sum of the grid's cell values.
    Variant CellValueSum;
    // Plot area.
    Variant PlotArea;
    // Nominal precipitation (mm/h; in/h).
    Variant NominalPrecipitation;
    // Grid units per unit of precipitation.
    Variant PrecipitationScale;
    // Christiansen's uniformity coefficient CU (%, one decimal).
    Variant ChristiansenCU;
    // Low-quarter distribution uniformity DU (%, one decimal).
    Variant LowQuarterDU;
    // Sprinkler spacing of the spacing-table row handed to the greenhouse window.
    Variant ChosenSprinklerSpacing;
    // Line spacing of the spacing-table row handed to the greenhouse window.
    Variant ChosenLineSpacing;
    // Cells per colour class 1..8 of cell value / mean.
    VArray<Variant, 0, 8> ColorClassCounts;
    // Pattern display and print style: 0 colour classes, 1 numbers.
    Variant PatternDisplayMode;
    // One formatted cell value of a printed or drawn pattern map.
    FixedText<4> PatternCellText;
    // Cell texts of one printed table row.
    VArray<std::string, 0, 9> PrintRowTexts;

    // ---- Greenhouse analysis and its report ----

    // Catch part of the first/end-line sprinkler's test record.
    FixedText<365> FirstEndCatchText;
    // Catch part of the inter-line sprinkler's test record.
    FixedText<365> InterCatchText;
    // Profile of the first/end-line sprinkler (element i + 1 = field i, element 0 = element 1).
    VArray<Variant, 0, 100> FirstEndProfile;
    // Profile of the inter-line sprinkler.
    VArray<Variant, 0, 100> InterProfile;
    // Discharge text of the first/end-line sprinkler.
    FixedText<6> FirstEndDischargeText;
    // Discharge text of the inter-line sprinkler.
    FixedText<6> InterDischargeText;
    // Radial step (m per profile index) of the first/end-line profile.
    Variant FirstEndStep;
    // Radial step (m per profile index) of the inter-line profile.
    Variant InterStep;
    // Calibration factor of the first/end-line profile.
    Variant FirstEndFactor;
    // Calibration factor of the inter-line profile.
    Variant InterFactor;
    // The three analysed zones side by side, cells (1..30, 1..10) in display units.
    VArray2<Variant, 0, 60, 0, 60> ZonesGrid;
    // Drawing scale of the greenhouse plan (twips per metre).
    Variant PlanScale;
    // Horizontal counterpart of the plan scale.
    Variant PlanScaleX;
    // x origin (m) of the analysed zone.
    Variant ZoneOriginX;
    // Running sum of region values.
    Variant RegionValueSum;
    // Running sum of the inter-line profile.
    Variant InterProfileSum;
    // Running sum of zone water.
    Variant ZoneWaterSum;
    // A count of the zone and calibration computations.
    Variant GreenhouseCount;
    // Mean precipitation of zone B (display units, two decimals).
    Variant ZoneBPrecipitation;
    // Radial step kept at load; "Esc" and "Back" restore CanSpacingTimes10 from it.
    Variant SavedCanStep;
    // Distance of the first lateral from the tunnel wall.
    FixedText<8> WallDistanceText;

    // ---- Main and submain analysis ----

    // Numeric line table of the main/submain grid (grid column - 1, line).
    VArray2<Variant, 0, 18, 0, 201> MainLineValues;
    // Text line table of the same grid.
    VArray2<std::string, 0, 18, 0, 201> MainLineTexts;
    // Number of equal inner diameters merged in the ideal telescope.
    Variant MergedPipeCount;
    // Curve-scale total of the run.
    Variant MainLineTotalA;
    // A working sum of the run.
    Variant MainLineWorkA;
    // A working counter of the run.
    Variant MainLineWorkB;
    // Plot scale divisor of the head-loss curve.
    Variant PlotScale;
    // Length along the pipeline per point of the head-loss curve (1 or 10).
    Variant PlotStep;
    // The head loss typed for line 1 of the main/submain grid. Kept apart
    // from SelectedPressureText, which holds a product's operating pressure,
    // and emptied with the line tables.
    FixedText<10> MainLineFirstHeadLoss;

    // ---- Flushing analysis (in the lateral window); also main/submain working values ----

    // Lateral inlet head (m) of the last flushing march; caps the runs' starting head.
    Variant FlushInletHead;
    // Starting head of the current flushing march.
    Variant FlushStartHead;
    // Head limit at the lateral inlet of the current flushing march.
    Variant FlushLimitHead;
    // Copy of DistributerHead taken by the flushing set-up.
    Variant SavedDistributerHead;
    // Head difference used to size the flushing nozzle (m).
    Variant FlushHeadMargin;

    // ---- Scratch variables and loop counters: set before read in every procedure ----

    // The loop counter (and current grid row) of most procedures.
    Variant LoopIndex;
    // Second loop counter; a record count; the reports' printed-line counter.
    Variant LoopIndex2;
    // Loop counter over grid cells.
    Variant GridLoopIndex;
    // Loop counter over rows.
    Variant RowLoopIndex;
    // Counters and indexes of single computations.
    Variant ScratchCounter;
    Variant CharIndex;
    Variant SearchIndex;
    Variant ScratchIndex;
    Variant ScratchIndex2;
    // Working numbers of single computations.
    Variant ScratchValue;
    Variant ScratchFlow;
    // Short working text.
    FixedText<8> ScratchText;
    // Click counter of a show/hide toggle; a cell size for the search and distribution window.
    Variant ToggleCount;
};

// The one shared state of the run.
SharedState &shared();

// Puts every variable back to its start value (a fresh run; tests).
void resetSharedState();
