#pragma once
// MetafileCanvas: what the two metafile canvases (WMF and EMF) share. A
// metafile is a list of drawing records played back later by another
// program, so the canvas writes each state change only when a drawing record
// needs it, and only when it differs from what the records already set: a
// pen, brush or font is created as an object in the player's object table,
// selected, and the object it replaces deleted. Saving and restoring the
// state is the canvas's own; the records only see the state that results.
//
// Texts are measured as the image canvas measures them, so that a page laid
// out here looks as it does on the screen and in a bitmap.
//
// Players do not agree on flood fills (most paint nothing), so a fill is
// written as the blocks of the region it covers, found in a drawing of the
// page as the image canvas would paint it, with the border pixels round it.
// Nor do they agree on the pen and brush a metafile starts with: the first
// shape selects both. Pens are never thinner than a pixel of the screen at
// the page's size.

#include "charts/canvas.h"
#include "charts/floodfill.h"

#include <QImage>
#include <functional>
#include <vector>

namespace vx {

// GDI's codes, as the metafile records carry them.
namespace gdi {
inline constexpr uint16_t PsSolid = 0, PsDash = 1, PsNull = 5;
inline constexpr uint16_t BsSolid = 0, BsNull = 1;
inline constexpr uint16_t Transparent = 1, Opaque = 2;
inline constexpr uint16_t TaLeft = 0, TaRight = 2, TaCenter = 6, TaTop = 0, TaBottom = 8,
                          TaBaseline = 24;
inline constexpr uint16_t MmAnisotropic = 8;
inline constexpr uint16_t Alternate = 1;
} // namespace gdi

class MetafileCanvas : public Canvas {
public:
    // A page of width x height units.
    MetafileCanvas(int32_t width, int32_t height);

    void save() override;
    void restore() override;
    void setPen(PenStyle style, int32_t width, CanvasColour colour) override;
    void setBrush(BrushStyle style, CanvasColour colour) override;
    void setFont(const CanvasFont& font) override;
    void setTextColour(CanvasColour colour) override;
    void setTextBackground(bool opaque, CanvasColour colour) override;
    void setTextAlign(TextHAlign h, TextVAlign v) override;
    void moveTo(int32_t x, int32_t y) override;
    void lineTo(int32_t x, int32_t y) override;
    void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void polygon(const std::vector<CanvasPoint>& points) override;
    void textOut(int32_t x, int32_t y, const QString& text) override;
    CanvasSize textExtent(const QString& text) override;
    void floodFill(int32_t x, int32_t y, CanvasColour border) override;

    // The most objects the player's table held at one time.
    int objectTableSize() const { return static_cast<int>(m_slots.size()); }

protected:
    struct Pen {
        PenStyle style = PenStyle::Solid;
        int32_t width = 1;
        CanvasColour colour = 0;
        bool operator==(const Pen&) const = default;
    };
    struct Brush {
        BrushStyle style = BrushStyle::Solid;
        CanvasColour colour = 0xFFFFFF;
        bool operator==(const Brush&) const = default;
    };

    // The records of one format. Objects go to the table slot given (0 and
    // up), the lowest free one.
    virtual void recordCreatePen(int slot, const Pen& pen) = 0;
    virtual void recordCreateBrush(int slot, const Brush& brush) = 0;
    virtual void recordCreateFont(int slot, const CanvasFont& font) = 0;
    virtual void recordSelect(int slot) = 0;
    virtual void recordDelete(int slot) = 0;
    virtual void recordTextColour(CanvasColour colour) = 0;
    virtual void recordBkMode(uint16_t mode) = 0;
    virtual void recordBkColour(CanvasColour colour) = 0;
    virtual void recordTextAlign(uint16_t align) = 0;
    virtual void recordMoveTo(int32_t x, int32_t y) = 0;
    virtual void recordLineTo(int32_t x, int32_t y) = 0;
    virtual void recordRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void recordEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void recordPolygon(const std::vector<CanvasPoint>& points) = 0;
    // The text with the advance of each character, as measured.
    virtual void recordText(int32_t x, int32_t y, const QString& text,
                            const std::vector<int32_t>& advances) = 0;
    // The blocks of a fill's region, each a rectangle of the brush without
    // an outline, as polygons through their corners.
    virtual void recordBlocks(const std::vector<FillBlock>& blocks) = 0;

    // The largest coordinate the format holds (either sign): lines and
    // polygons reaching beyond it are clipped to it, keeping their direction.
    virtual int32_t coordinateLimit() const { return INT32_MAX; }
    // The units a pixel of the screen spans on the page at the page's own
    // size: pens are never thinner, so that every reader shows them.
    virtual double screenPixel() const { return 1; }

    // GDI's stock pen, brush and text settings of a fresh device context,
    // which the player starts from; a format may set others first.
    static constexpr CanvasColour DefaultTextColour = 0;
    static constexpr CanvasColour DefaultBkColour = 0xFFFFFF;

private:
    struct State {
        Pen pen;
        Brush brush;
        CanvasFont font;
        CanvasColour textColour = 0;
        bool textOpaque = false;
        CanvasColour textBack = 0xFFFFFF;
        TextHAlign hAlign = TextHAlign::Left;
        TextVAlign vAlign = TextVAlign::Top;
        CanvasPoint position;
    };
    // What the records have set so far; an object slot of -1 is the stock
    // one, which is never taken to be the pen or brush wanted.
    struct Written {
        Pen pen;
        int penSlot = -1;
        Brush brush;
        int brushSlot = -1;
        CanvasFont font;
        int fontSlot = -1;
        CanvasColour textColour = DefaultTextColour;
        uint16_t bkMode = gdi::Opaque;
        CanvasColour bkColour = DefaultBkColour;
        uint16_t align = gdi::TaLeft | gdi::TaTop;
        CanvasPoint position;
    };

    // Creates an object in a fresh slot, selects it and lets go of the one
    // in `slot`, which then names the new one.
    void replaceObject(int& slot, const std::function<void(int)>& create);
    // The pen of the state as the records write it.
    Pen drawnPen() const;
    void syncPen();
    void syncBrush();
    void syncText();
    int takeSlot();
    void freeSlot(int slot);
    QFont measuringFont() const;

    State m_state;
    std::vector<State> m_saved;
    Written m_written;
    std::vector<bool> m_slots; // true while the slot holds an object
    QImage m_probe;            // the device texts are measured on
    FillMask m_fills;          // the page again, for the regions of fills
};

} // namespace vx
