#pragma once
// The pattern view: the simulated precipitation of the last spacing row that
// the distribution test computed, one mark per cell in the colour of its
// class or as its rate in figures, with the trees beneath and the sprinklers
// at the period's corners. Redrawn whenever the window becomes active.

#include <QPainter>
#include <optional>

#include "distribution/pattern_map.h"
#include "distribution/simulation.h"
#include "platform/controls.h"
#include "platform/form.h"

class Pattern : public Form {
    Q_OBJECT
public:
    Pattern();

    void Form_Activate() override;

    void Label1_Click(); // "Color"
    void Picture3_Click();
    void Label2_Click(); // "Number"
    void Picture4_Click();
    void Label3_Click(); // "Back"
    void Picture5_Click();

    SSPanel *SSPanel2;
    PictureBox *Picture1; // the map
    PictureBox *Picture2; // the sprinkler symbol
    PictureBox *Picture3, *Picture4, *Picture5;
    Label *Label1, *Label2, *Label3;
    Label *Note; // why nothing (or no figures) is shown

    // The drawing of the last activation.
    const pattern::PatternView &view() const { return view_; }

    // The sprinkler symbol, drawn into a rectangle in pixels.
    static void paintSymbol(QPainter &p, const QRectF &r);

private:
    void drawPattern();
    void takeLastRow();
    void paintMap(QPainter &p) const;

    // The distribution window's last row with a period, kept when that
    // window closes so that the view still shows it.
    std::optional<radial::RowResult> row_;
    pattern::PatternView view_;
};
