#include "till_page.h"

#include "app_context.h"
#include "models/product.h"
#include "providers/pos_provider.h"
#include "views/common/look/notices.h"
#include "views/navigation/navigator.h"
#include "views/till/barcode_scanner_capture.h"
#include "views/till/cart_panel.h"
#include "views/till/cart_sheet.h"
#include "views/till/catalogue_pane.h"
#include "views/till/mobile_cart_bar.h"
#include "views/till/till_announcer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

TillPage::TillPage(const DestinationPageArgs& args, QWidget* parent)
    : QWidget(parent), _context(args.context), _callbacks(args.callbacks),
      _screenIsRouteCurrent(args.frame.isRouteCurrent) {
    setObjectName(u"tillPage"_s);
    PosProvider* pos = _context->pos();
    _announcer = new TillAnnouncer(pos, this);
    _pane = new CataloguePane(pos, args.frame.searchField, this, args.frame.buildInSteps);
    connect(_pane, &CataloguePane::productAdded, this,
            [this](const std::shared_ptr<const Product>& product) {
                if (product)
                    _announcer->productAdded(*product);
            });
    _pane->setCompact(args.frame.isCompact);
    connect(_pane, &CataloguePane::retryRequested, this, [this] {
        if (_callbacks.loadCatalogue)
            _callbacks.loadCatalogue();
    });
    if (args.frame.isWide) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(_pane, 63);
        if (args.frame.buildInSteps) {
            // The catalogue is on screen first; the cart follows in the next frame, in its place.
            _cartPlace = new QWidget(this);
            _cartPlace->setObjectName(u"cartPanelPlace"_s);
            row->addWidget(_cartPlace, 37);
        } else {
            _buildCartPanel();
        }
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(_pane);
        _pane->setCartBarClearance(true);
        _mobileCartBar = new MobileCartBar(pos, this);
        connect(_mobileCartBar, &MobileCartBar::viewCartRequested, this, &TillPage::openCartSheet);
        connect(pos, &PosProvider::changed, this, &TillPage::_updateMobileCartBar);
        _updateMobileCartBar();
    }

    _scanner = new BarcodeScannerCapture(this);
    _scanner->isActive = [this] { return _isRouteCurrent(); };
    _scanner->isKnownBarcode = [this](const QString& code) { return _context->pos()->productForBarcode(code) != nullptr; };
    _scanner->onScan = [this](const QString& code) { _handleScannedBarcode(code); };
    _scanner->coveringDialog = [this] { return _coveringDialog(); };
    _scanner->onCoveredScan = [](QWidget* dialog) {
        Notices::show(dialog, u"Close this dialog to scan"_s, Notices::warning, 2500);
    };
    _scanner->install();
}

// While the screen is built in steps the catalogue's grid comes after its first frame, then the
// cart in two: made (hidden) in one frame, placed and shown (styled and laid out) in the next.
bool TillPage::buildNextPart() {
    if (_left)
        return false;
    if (_pane->buildNextPart())
        return true;
    if (!_cartPlace)
        return false;
    if (!_cartPanel)
        _buildCartPanel();
    else
        _placeCartPanel();
    return true;
}

void TillPage::_buildCartPanel() {
    if (_cartPanel || _left)
        return;
    auto* row = static_cast<QHBoxLayout*>(layout());
    _cartPanel = new CartPanel(_context, false, _callbacks.openCustomers, _callbacks.openOrders, this);
    connect(_cartPanel, &CartPanel::receiptClosed, this, &TillPage::focusSearchField);
    if (!_cartPlace) {
        row->addWidget(_cartPanel, 37);
        return;
    }
    _cartPanel->hide();
}

void TillPage::_placeCartPanel() {
    if (!_cartPlace || !_cartPanel || _left)
        return;
    auto* row = static_cast<QHBoxLayout*>(layout());
    delete row->replaceWidget(_cartPlace, _cartPanel);
    delete _cartPlace;
    _cartPlace = nullptr;
    row->setStretch(1, 37);
    _cartPanel->show();
}

TillPage::~TillPage() {
    _scanner->uninstall();
}

// Shown (so the till is the screen's page) and nothing over the screen.
bool TillPage::_isRouteCurrent() const {
    return isVisible() && _screenIsRouteCurrent && _screenIsRouteCurrent();
}

// A dialog or sheet over the till keeps scans out of its fields and says why nothing happened.
QWidget* TillPage::_coveringDialog() const {
    Navigator* navigator = _context->navigator();
    if (!isVisible() || (navigator && navigator->currentPage() && !navigator->currentPage()->isAncestorOf(this)))
        return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const QList<QWidget*> overlays = navigator ? navigator->openOverlays() : QList<QWidget*>();
    return overlays.isEmpty() ? nullptr : overlays.last();
}

void TillPage::setCompact(bool compact) {
    _pane->setCompact(compact);
}

// The search field goes back to the screen before the page is deleted (later, or at once), and
// the sheet belongs to the till that opened it.
void TillPage::leave() {
    _left = true;
    _pane->releaseSearchField();
    if (_cartSheet)
        _cartSheet->close();
}

void TillPage::focusSearchField() {
    if (QLineEdit* search = _pane->searchField(); search && search->isVisible())
        search->setFocus(Qt::OtherFocusReason);
}

void TillPage::openCartSheet() {
    if (_cartSheet && _cartSheet->isVisible())
        return; // one sheet at a time; a closed one is only waiting for its deletion
    auto* sheet = new CartSheet(_context, _callbacks.openOrders);
    _cartSheet = sheet;
    if (Navigator* navigator = _context->navigator()) {
        navigator->openOverlay(sheet);
    } else {
        QWidget* host = window();
        sheet->setParent(host);
        sheet->setGeometry(host->rect());
        sheet->show();
        sheet->raise();
    }
}

void TillPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _updateMobileCartBar();
}

// While the cart has a line (cancelled lines of an edited bill count), 16 from the page's edges.
void TillPage::_updateMobileCartBar() {
    if (!_mobileCartBar)
        return;
    const bool show = !_context->pos()->cartItems().empty();
    _mobileCartBar->setVisible(show);
    if (show) {
        _mobileCartBar->setGeometry(16, height() - _mobileCartBar->height() - 16, width() - 32,
                                    _mobileCartBar->height());
        _mobileCartBar->raise();
    }
}

void TillPage::_handleScannedBarcode(const QString& code) {
    const QString scan = code.trimmed();
    if (scan.isEmpty())
        return;
    PosProvider* pos = _context->pos();
    if (auto product = pos->productForBarcode(scan)) {
        pos->addToCart(product);
        // The notice is spoken: the announcer only takes the new total as heard.
        _announcer->productAddedQuietly();
        Notices::show(this, u"Added "_s + product->name + u" to cart"_s, Notices::success, 1200, 300);
    } else {
        Notices::show(this, u"No product found for barcode: "_s + scan, Notices::failure, 2000, 320);
    }
}

} // namespace veskora
