#pragma once

#include "app_export.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veskora {

class AppContext;
class ModernButtonSpinner;

// Where every user signs in. A successful sign-in records the user, hands the id, token and
// business to the repository, loads the shop's settings and opens the main screen at the role's
// start page.
class VESKORA_APP_EXPORT LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(AppContext* context, QWidget* parent = nullptr);

    bool isLoading() const { return _isLoading; }
    std::optional<QString> errorText() const { return _errorText; }
    // Why the user is here again (an ended session and what became of the open sale); shown
    // above the form until the screen is left.
    void showSessionNotice(const QString& text);
    std::optional<QString> sessionNotice() const { return _sessionNotice; }

    // Run by the button and by Enter in either field; ignored while a sign-in is running.
    QCoro::Task<> _handleLogin();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* _buildLogo();
    QWidget* _buildFooter();
    void _fitCard();
    void _fitNotice();
    void _setError(std::optional<QString> text);
    void _updateLoadingUi();
    bool _isShown() const;
    void _startLogin();

    QPointer<AppContext> _context;
    bool _isLoading = false;
    std::optional<QString> _errorText;
    std::optional<QString> _sessionNotice;

    QFrame* _card = nullptr;
    QLineEdit* _usernameField = nullptr;
    QLineEdit* _passwordField = nullptr;
    QFrame* _noticeBox = nullptr;
    QLabel* _noticeLabel = nullptr;
    QFrame* _errorBox = nullptr;
    QLabel* _errorLabel = nullptr;
    QPushButton* _signInButton = nullptr;
    ModernButtonSpinner* _spinner = nullptr;
};

} // namespace veskora
