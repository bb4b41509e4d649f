#include "login_screen.h"

#include "app_context.h"
#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "services/web_navigation_service.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/enter_presses_button.h"
#include "views/common/look/kit_label.h"
#include "views/navigation/navigator.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int cardWidth = 440;
constexpr int pageMargin = 16;

enum class Glyph { Mail, Lock, ArrowForward, Shield, PointOfSale };

// Line icons drawn on a 24-unit grid, so they stay sharp at any size without image files.
QPixmap glyphPixmap(Glyph glyph, const QColor& color, int size) {
    const qreal dpr = 2.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Mail: {
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        QPainterPath flap;
        flap.moveTo(3.5, 7);
        flap.lineTo(12, 13);
        flap.lineTo(20.5, 7);
        p.drawPath(flap);
        break;
    }
    case Glyph::Lock: {
        p.drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        QPainterPath shackle;
        shackle.moveTo(8, 10.5);
        shackle.lineTo(8, 7.5);
        shackle.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
        shackle.lineTo(16, 10.5);
        p.drawPath(shackle);
        p.drawPoint(QPointF(12, 15.5));
        break;
    }
    case Glyph::ArrowForward: {
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        QPainterPath head;
        head.moveTo(13, 6);
        head.lineTo(19, 12);
        head.lineTo(13, 18);
        p.drawPath(head);
        break;
    }
    case Glyph::Shield: {
        QPainterPath shield;
        shield.moveTo(12, 3);
        shield.lineTo(19.5, 6);
        shield.cubicTo(19.5, 13, 16.5, 18.5, 12, 21);
        shield.cubicTo(7.5, 18.5, 4.5, 13, 4.5, 6);
        shield.closeSubpath();
        p.drawPath(shield);
        QPainterPath tick;
        tick.moveTo(8.8, 12);
        tick.lineTo(11.2, 14.4);
        tick.lineTo(15.5, 9.8);
        p.drawPath(tick);
        break;
    }
    case Glyph::PointOfSale: {
        // A till: screen on a stand over a keyed base with a cash drawer.
        p.drawRoundedRect(QRectF(6, 3, 12, 7), 1.5, 1.5);
        p.drawLine(QPointF(12, 10), QPointF(12, 12.5));
        p.drawRoundedRect(QRectF(3.5, 12.5, 17, 8), 1.5, 1.5);
        p.drawLine(QPointF(7, 16), QPointF(9, 16));
        p.drawLine(QPointF(11, 16), QPointF(13, 16));
        p.drawLine(QPointF(15, 16), QPointF(17, 16));
        break;
    }
    }
    return pm;
}

QIcon glyphIcon(Glyph glyph, const QColor& color, int size = 20) {
    return QIcon(glyphPixmap(glyph, color, size));
}

QLabel* plainLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new KitLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The card keeps its own light colours in both themes; the page around it is always dark.
QString cardStyle() {
    const ConstantTones& c = ConstantTones::get();
    const auto css = [](const QColor& color) { return color.name(QColor::HexRgb); };
    // Sizes and weights of the shared text styles; the card keeps its own colours.
    const StyleTokens tokens = StyleTokens::current(false);
    const auto type = [](const TextStyle& style) {
        return QStringLiteral("font-size: %1px; font-weight: %2;").arg(style.pixelSize).arg(int(style.weight));
    };
    return QStringLiteral(
               "QFrame#loginCard { background: %1; border: none; border-radius: 24px; }"
               "QLabel { color: %2; background: transparent; }"
               "QLabel#loginTitle { font-size: 24px; font-weight: 700; }"
               "QLabel#loginSubtitle { color: %3; %9 }"
               "QLabel[fieldLabel=true] { color: %4; %10 }"
               "QLabel#loginFooterText { color: %5; %11 }"
               "QFrame#loginSessionNotice { background: %12; border: 1px solid %13; border-radius: 12px; }"
               "QLabel#loginSessionNoticeText { color: %14; font-size: 13px; font-weight: 500; }"
               "QFrame#loginErrorBox { background: %6; border: 1px solid %7; border-radius: 12px; }"
               "QLabel#loginError { color: %8; font-size: 13px; font-weight: 500; }")
               .arg(css(c.signIn.card), css(c.signIn.text), css(c.signIn.subtitle), css(c.signIn.label),
                    css(c.signIn.footer), css(c.signIn.errorFill), css(c.signIn.errorBorder),
                    css(c.signIn.errorText), type(tokens.subtitle), type(tokens.fieldLabel), type(tokens.caption),
                    css(tokens.cautionSurface), css(tokens.cautionBorder), css(tokens.cautionText)) +
           QStringLiteral(
               "QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 12px;"
               " padding: 12px 12px; font-size: 14px; selection-background-color: %4; selection-color: %5;"
               " lineedit-password-character: 8226; }"
               "QLineEdit:focus { border: 2px solid %4; padding: 11px 11px; background: %5; }"
               "QPushButton#signInButton { background: %4; color: %5; border: none; border-radius: 14px;"
               " padding: 0px 20px; font-size: 15px; font-weight: 600; }"
               "QPushButton#signInButton:hover { background: %6; }"
               "QPushButton#signInButton:pressed { background: %7; }"
               "QPushButton#signInButton:disabled { background: %8; color: %5; }"
               "QFrame#loginDivider { background: %3; border: none; }")
               .arg(css(c.signIn.field), css(c.signIn.text), css(c.signIn.fieldBorder), css(c.brand.primary),
                    css(c.signIn.card), css(c.brand.hover), css(c.brand.pressed), css(c.brand.disabled));
}

} // namespace

LoginScreen::LoginScreen(AppContext* context, QWidget* parent) : QWidget(parent), _context(context) {
    setObjectName(QStringLiteral("LoginScreen"));
    pressFocusedButtonsOnEnter();

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("loginScroll"));
    scroll->setFocusPolicy(Qt::NoFocus); // the card's fields are the Tab stops
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(pageMargin, 24, pageMargin, 24);
    contentLayout->addStretch(1);
    _card = new QFrame(content);
    _card->setObjectName(QStringLiteral("loginCard"));
    _card->setStyleSheet(cardStyle());
    contentLayout->addWidget(_card, 0, Qt::AlignHCenter);
    contentLayout->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turns it on; the page paints the background

    auto* card = new QVBoxLayout(_card);
    card->setContentsMargins(36, 40, 36, 32);
    card->setSpacing(0);

    card->addWidget(_buildLogo(), 0, Qt::AlignHCenter);
    card->addSpacing(24);

    auto* title = plainLabel(u"Sign In to Your Portal"_s, u"loginTitle"_s, _card);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    card->addWidget(title);
    card->addSpacing(8);
    auto* subtitle =
        plainLabel(u"Access your store terminal or administrative console"_s, u"loginSubtitle"_s, _card);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    card->addWidget(subtitle);
    card->addSpacing(28);

    _noticeBox = new QFrame(_card);
    _noticeBox->setObjectName(QStringLiteral("loginSessionNotice"));
    auto* noticeLayout = new QVBoxLayout(_noticeBox);
    noticeLayout->setContentsMargins(14, 12, 14, 12);
    _noticeLabel = plainLabel(QString(), u"loginSessionNoticeText"_s, _noticeBox);
    _noticeLabel->setAlignment(Qt::AlignCenter);
    _noticeLabel->setWordWrap(true);
    noticeLayout->addWidget(_noticeLabel);
    _noticeBox->hide();
    card->addWidget(_noticeBox);

    _errorBox = new QFrame(_card);
    _errorBox->setObjectName(QStringLiteral("loginErrorBox"));
    auto* errorLayout = new QVBoxLayout(_errorBox);
    errorLayout->setContentsMargins(14, 12, 14, 12);
    _errorLabel = plainLabel(QString(), u"loginError"_s, _errorBox);
    _errorLabel->setAlignment(Qt::AlignCenter);
    _errorLabel->setWordWrap(true);
    errorLayout->addWidget(_errorLabel);
    _errorBox->hide();
    card->addWidget(_errorBox);
    card->addSpacing(0);

    auto addField = [&](const QString& labelText, QLineEdit* field) {
        auto* label = plainLabel(labelText, QString(), _card);
        label->setProperty("fieldLabel", true);
        // Screen readers name the field from its label.
        label->setBuddy(field);
        card->addWidget(label);
        card->addSpacing(8);
        card->addWidget(field);
    };

    _usernameField = new QLineEdit(_card);
    _usernameField->setObjectName(QStringLiteral("usernameField"));
    _usernameField->setPlaceholderText(u"Enter your username or email"_s);
    // The icons are decoration; screen readers meet them as buttons, so they say the field's name.
    _usernameField->addAction(glyphIcon(Glyph::Mail, ConstantTones::get().signIn.footer), QLineEdit::LeadingPosition)
        ->setText(u"Username or Email"_s);
    addField(u"Username or Email"_s, _usernameField);
    card->addSpacing(20);

    _passwordField = new QLineEdit(_card);
    _passwordField->setObjectName(QStringLiteral("passwordField"));
    _passwordField->setEchoMode(QLineEdit::Password);
    _passwordField->setPlaceholderText(u"••••••••"_s);
    _passwordField->addAction(glyphIcon(Glyph::Lock, ConstantTones::get().signIn.footer), QLineEdit::LeadingPosition)
        ->setText(u"Password"_s);
    addField(u"Password"_s, _passwordField);
    card->addSpacing(28);

    _signInButton = new QPushButton(_card);
    _signInButton->setObjectName(QStringLiteral("signInButton"));
    _signInButton->setCursor(Qt::PointingHandCursor);
    // Its text goes while signing in (the spinner shows instead); its name stays.
    _signInButton->setAccessibleName(u"Sign In to Portal"_s);
    _signInButton->setFixedHeight(52);
    // Right to left puts the arrow after the label.
    _signInButton->setLayoutDirection(Qt::RightToLeft);
    _signInButton->setIconSize(QSize(20, 20));
    auto* buttonLayout = new QHBoxLayout(_signInButton);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    _spinner = new ModernButtonSpinner(20, Qt::white, _signInButton);
    _spinner->setObjectName(QStringLiteral("signInSpinner"));
    buttonLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    card->addWidget(_signInButton);
    card->addSpacing(28);

    card->addWidget(_buildFooter());

    connect(_signInButton, &QPushButton::clicked, this, &LoginScreen::_startLogin);
    connect(_usernameField, &QLineEdit::returnPressed, this, &LoginScreen::_startLogin);
    connect(_passwordField, &QLineEdit::returnPressed, this, &LoginScreen::_startLogin);
    _updateLoadingUi();
}

QWidget* LoginScreen::_buildLogo() {
    auto* logo = new KitLabel(_card);
    logo->setObjectName(QStringLiteral("loginLogo"));
    const QPixmap image(u":/assets/brand/png/logo-horizontal.png"_s);
    if (!image.isNull()) {
        const QPixmap scaled = image.scaledToHeight(52 * 2, Qt::SmoothTransformation);
        QPixmap sharp = scaled;
        sharp.setDevicePixelRatio(2.0);
        logo->setPixmap(sharp);
        return logo;
    }
    // Without the packaged image: a teal badge holding a till.
    const qreal dpr = 2.0;
    QPixmap badge(QSize(58, 58) * dpr);
    badge.setDevicePixelRatio(dpr);
    badge.fill(Qt::transparent);
    {
        QPainter p(&badge);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(QPointF(0, 0), QPointF(58, 58));
        g.setColorAt(0.0, ConstantTones::get().brand.primary);
        g.setColorAt(0.5, ConstantTones::get().brand.bright);
        g.setColorAt(1.0, ConstantTones::get().brand.hover);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0, 0, 58, 58), 16, 16);
        p.drawPixmap(QPointF(15, 15), glyphPixmap(Glyph::PointOfSale, Qt::white, 28));
    }
    logo->setPixmap(badge);
    logo->setFixedSize(58, 58);
    return logo;
}

QWidget* LoginScreen::_buildFooter() {
    auto* footer = new QWidget(_card);
    auto* layout = new QVBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* divider = new QFrame(footer);
    divider->setObjectName(QStringLiteral("loginDivider"));
    divider->setFixedHeight(1);
    layout->addWidget(divider);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addStretch(1);
    auto* shield = new KitLabel(footer);
    shield->setPixmap(glyphPixmap(Glyph::Shield, ConstantTones::get().signIn.footer, 14));
    row->addWidget(shield);
    auto* text =
        plainLabel(u"Multi-tenant secure gateway • Role-based access"_s, u"loginFooterText"_s, footer);
    row->addWidget(text);
    row->addStretch(1);
    layout->addLayout(row);
    return footer;
}

void LoginScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ConstantTones::get().brand.backdrop);
    const qreal radius = std::max(width(), height()) * 0.42;
    const auto softCircle = [&](QPointF centre, QColor colour) {
        colour.setAlphaF(0.15);
        QColor clear = colour;
        clear.setAlphaF(0.0);
        QRadialGradient g(centre, radius);
        g.setColorAt(0.0, colour);
        g.setColorAt(0.55, colour);
        g.setColorAt(1.0, clear);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius);
    };
    softCircle(QPointF(width() - radius * 0.35, radius * 0.2), ConstantTones::get().brand.circleRight);
    softCircle(QPointF(radius * 0.3, height() - radius * 0.2), ConstantTones::get().brand.circleLeft);
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _fitCard();
}

void LoginScreen::_fitCard() {
    const int available = std::max(0, width() - 2 * pageMargin);
    _card->setFixedWidth(std::min(cardWidth, available));
    // A phone-sized window keeps more room for the fields.
    const int side = available < cardWidth ? 24 : 36;
    _card->layout()->setContentsMargins(side, 40, side, 32);
    _fitNotice();
}

void LoginScreen::_fitNotice() {
    if (!_sessionNotice)
        return;
    // The centred card takes its height from its hint, which does not follow wrapped lines: the
    // notice asks for the height its lines need at the card's width.
    const QMargins card = _card->layout()->contentsMargins();
    const QMargins box = _noticeBox->layout()->contentsMargins();
    const int width = _card->width() - card.left() - card.right() - box.left() - box.right();
    if (width > 0)
        _noticeLabel->setMinimumHeight(_noticeLabel->heightForWidth(width));
}

void LoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _fitCard();
    if (!_usernameField->hasFocus() && !_passwordField->hasFocus())
        _usernameField->setFocus();
}

void LoginScreen::showSessionNotice(const QString& text) {
    _sessionNotice = text;
    _noticeLabel->setText(text);
    _noticeLabel->setAccessibleName(text);
    _noticeBox->setVisible(true);
    _fitNotice();
    if (auto* card = qobject_cast<QVBoxLayout*>(_card->layout())) {
        // The notice keeps the same gap below it as the error box.
        const int index = card->indexOf(_noticeBox) + 1;
        if (index > 0 && !(card->itemAt(index) && card->itemAt(index)->spacerItem())) {
            card->insertSpacing(index, 20);
            card->invalidate();
        }
    }
}

void LoginScreen::_setError(std::optional<QString> text) {
    _errorText = std::move(text);
    _errorLabel->setText(_errorText.value_or(QString()));
    _errorBox->setVisible(_errorText.has_value());
    if (auto* card = qobject_cast<QVBoxLayout*>(_card->layout())) {
        // The box brings its own gap below it only while shown.
        const int index = card->indexOf(_errorBox) + 1;
        if (auto* gap = card->itemAt(index) ? card->itemAt(index)->spacerItem() : nullptr) {
            gap->changeSize(0, _errorText ? 20 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
            card->invalidate();
        }
    }
}

void LoginScreen::_updateLoadingUi() {
    _signInButton->setEnabled(!_isLoading);
    _signInButton->setText(_isLoading ? QString() : u"Sign In to Portal"_s);
    _signInButton->setIcon(_isLoading ? QIcon() : glyphIcon(Glyph::ArrowForward, Qt::white));
    _spinner->setVisible(_isLoading);
}

bool LoginScreen::_isShown() const {
    Navigator* navigator = _context ? _context->navigator() : nullptr;
    return navigator && navigator->isCurrent(this);
}

void LoginScreen::_startLogin() {
    _handleLogin(); // runs on its own; it catches its own failures
}

QCoro::Task<> LoginScreen::_handleLogin() {
    // A second Enter or click while a sign-in runs would send the credentials again.
    if (_isLoading || !_context)
        co_return;
    const QString username = _usernameField->text().trimmed();
    // The password goes as typed, blanks around it included: that is how it was set.
    const QString password = _passwordField->text();
    if (username.isEmpty() || password.trimmed().isEmpty()) {
        _setError(u"Username/Email and Password are required"_s);
        co_return;
    }
    _isLoading = true;
    _setError(std::nullopt);
    _updateLoadingUi();

    QPointer self(this);
    QPointer<AppContext> context = _context;
    try {
        SignInResult result = co_await context->repository().authenticateUser(username, password);
        if (result.success && result.user) {
            const UserSession user = *result.user;
            const std::optional<QString> token = result.token;
            if (!self || !context)
                co_return;
            co_await context->auth()->setUser(user, std::nullopt, token);
            if (!context)
                co_return;
            context->auth()->pushSessionToRepository();
            const SidebarDestination start = WebNavigationService::homeDestination(user.isSuperAdmin());
            if (user.businessId) {
                if (!self || !_isShown())
                    co_return;
                co_await context->settings()->refreshStoreSettings();
            }
            if (!self || !_isShown() || !context)
                co_return;
            // The loading state stays: the screen is being replaced.
            context->navigator()->showMainScreen(start);
            co_return;
        }
        if (!self)
            co_return;
        _setError(result.error.isEmpty() ? u"Invalid username or password"_s : result.error);
        _isLoading = false;
        _updateLoadingUi();
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        _setError(u"Authentication failed: "_s + ServiceError::describe(e));
        _isLoading = false;
        _updateLoadingUi();
    }
}

} // namespace veskora
