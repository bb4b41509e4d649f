#pragma once

#include "app_export.h"
#include "services/destination_table.h"
#include "views/navigation/hosted_page.h"

#include <QPointer>
#include <QWidget>

namespace veskora {

class AppContext;
class BarcodeScannerCapture;
class CartPanel;
class CartSheet;
class CataloguePane;
class MobileCartBar;
class TillAnnouncer;

// The till as a page of the main screen: the catalogue beside the cart on wide windows; on
// narrow ones the catalogue alone, with a floating cart bar that opens the cart in a bottom
// sheet. It takes barcode scans while it is the page shown and nothing lies over the screen.
// The catalogue's search field is the screen's, lent while the page is shown.
class VESKORA_APP_EXPORT TillPage : public QWidget, public HostedPage {
    Q_OBJECT
public:
    explicit TillPage(const DestinationPageArgs& args, QWidget* parent = nullptr);
    ~TillPage() override;

    CataloguePane* cataloguePane() const { return _pane; }
    // The cart beside the catalogue; null on the narrow till (and, while the screen is built in
    // steps, until its step).
    CartPanel* cartPanel() const { return _cartPanel; }
    // The floating cart bar of the narrow till; null on the wide one.
    MobileCartBar* mobileCartBar() const { return _mobileCartBar; }
    BarcodeScannerCapture* scanner() const { return _scanner; }
    TillAnnouncer* announcer() const { return _announcer; }
    // The keyboard goes back to the catalogue's search field, where the next sale starts.
    void focusSearchField();

    // The cart sheet of the narrow till.
    void openCartSheet();
    void _handleScannedBarcode(const QString& code);

    void setCompact(bool compact) override;
    void leave() override;
    bool buildNextPart() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool _isRouteCurrent() const;
    QWidget* _coveringDialog() const;
    void _updateMobileCartBar();
    void _buildCartPanel();
    void _placeCartPanel();

    AppContext* _context;
    MainScreenCallbacks _callbacks;
    std::function<bool()> _screenIsRouteCurrent;
    CataloguePane* _pane = nullptr;
    CartPanel* _cartPanel = nullptr;
    QWidget* _cartPlace = nullptr;
    // The screen has let the page go; it waits for its deletion.
    bool _left = false;
    MobileCartBar* _mobileCartBar = nullptr;
    QPointer<CartSheet> _cartSheet;
    BarcodeScannerCapture* _scanner = nullptr;
    TillAnnouncer* _announcer = nullptr;
};

} // namespace veskora
