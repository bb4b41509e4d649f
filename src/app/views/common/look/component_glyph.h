#pragma once

#include "app_export.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace veskora {

// The small line icons the shared components and the sidebar draw. They are painted, not loaded,
// so they take any colour (a hovered item recolours its icon) and stay sharp at every scale.
enum class ComponentGlyph {
    ChevronLeft,
    ChevronRight,
    ChevronDown,
    ChevronUp,
    Close,
    Dashboard,
    StoreDirectory,
    ShoppingBag,
    Receipt,
    People,
    Inventory,
    Category,
    Assignment,
    AssignmentReturn,
    FactCheck,
    PointOfSale,
    BarChart,
    Storefront,
    Print,
    LocalShipping,
    History,
    Person,
    SettingsSuggest,
    Shield,
    Logout,
    Clock,
    Search,
    Check,
    Add,
    Remove,
    Update,
    Info,
    Download,
    ArrowForward,
    Banknotes,
    CreditCard,
    QrCode,
    SplitArrows,
    Phone,
    Tag,
    Trash,
    Pause,
    Play,
    CheckCircle,
    Layers,
    Image,
    BrokenImage,
    Upload,
    Edit,
    Barcode,
};

// Paints the glyph into the box (drawn on a 24-unit grid scaled to the box's smaller side).
VESKORA_APP_EXPORT void paintGlyph(QPainter& painter, ComponentGlyph glyph, const QRectF& box,
                                   const QColor& color);
// The glyph as a pixmap of size × size logical pixels, drawn at twice the resolution.
VESKORA_APP_EXPORT QPixmap glyphPixmap(ComponentGlyph glyph, const QColor& color, int size);
VESKORA_APP_EXPORT QIcon glyphIcon(ComponentGlyph glyph, const QColor& color, int size);

} // namespace veskora
