#include "mfc/CDialog.h"

#include "mfc/DataExchange.h"
#include "mfc/ModalDialogDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// The Qt dialog of a CDialog: closing it, Escape and Enter become the Cancel and OK commands of
// the dialog, posted so that the dialog may end itself safely.
class DialogWidget final : public QDialog {
public:
    explicit DialogWidget(HWND owner) : owner_(owner) {}

    void accept() override { ::PostMessage(owner_, WM_COMMAND, IDOK, 0); }
    void reject() override { ::PostMessage(owner_, WM_COMMAND, IDCANCEL, 0); }

private:
    HWND owner_;
};

// The fonts the templates name, mapped onto families installed here.
QFont DialogFont(const DialogTemplate& dialogTemplate)
{
    static const bool substituted = [] {
        QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
        QFont::insertSubstitutions("MS Shell Dlg", {"Liberation Sans", "DejaVu Sans"});
        return true;
    }();
    (void)substituted;
    QFont font(QString::fromUtf8(dialogTemplate.fontFace != nullptr ? dialogTemplate.fontFace : "MS Sans Serif"));
    const int points = dialogTemplate.fontPoints > 0 ? dialogTemplate.fontPoints : 8;
    font.setPixelSize((points * kScreenDpi + kPointsPerInch / 2) / kPointsPerInch);
    return font;
}

QWidget* MakeWidget(DialogControlKind kind, QWidget* parent)
{
    switch (kind) {
    case DialogControlKind::Static: {
        auto* label = new QLabel(parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case DialogControlKind::Edit:
        return new QLineEdit(parent);
    case DialogControlKind::MultiLineEdit:
        return new QPlainTextEdit(parent);
    case DialogControlKind::PushButton:
        return new QPushButton(parent);
    case DialogControlKind::DefPushButton: {
        auto* button = new QPushButton(parent);
        button->setDefault(true);
        return button;
    }
    case DialogControlKind::CheckBox:
        return new QCheckBox(parent);
    case DialogControlKind::RadioButton:
        return new QRadioButton(parent);
    case DialogControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        return combo;
    }
    case DialogControlKind::DropDownList:
        return new QComboBox(parent);
    case DialogControlKind::ListBox:
        return new QListWidget(parent);
    case DialogControlKind::GroupBox:
        return new QGroupBox(parent);
    case DialogControlKind::VScrollBar:
        return new QScrollBar(Qt::Vertical, parent);
    case DialogControlKind::HScrollBar:
        return new QScrollBar(Qt::Horizontal, parent);
    case DialogControlKind::Progress:
        return new QProgressBar(parent);
    }
    return new QWidget(parent);
}

int DialogUnitsToPixels(int units, int base, int unitsPerBase)
{
    return (units * base + unitsPerBase / 2) / unitsPerBase;
}

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog()
{
    DestroyWindow();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (widget_) {
        return FALSE;
    }
    parent_ = parent;
    modal_ = false;
    if (!BuildWindow(templateId)) {
        return FALSE;
    }
    OnInitDialog();
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (widget_ || !BuildWindow(templateId_)) {
        return -1;
    }
    modal_ = true;
    ended_ = false;
    result_ = IDCANCEL;
    OnInitDialog();
    if (ModalDialogDriver* driver = ModalDialogDriverSlot().Get()) {
        driver->Drive(*this);
    } else if (!ended_) {
        widget_->setWindowModality(Qt::ApplicationModal);
        widget_->exec();
    }
    const int result = result_;
    DestroyWindow();
    modal_ = false;
    return result;
}

void CDialog::EndDialog(int result)
{
    result_ = result;
    ended_ = true;
    if (!modal_) {
        DestroyWindow();
    } else if (widget_) {
        widget_->done(result);
    }
}

BOOL CDialog::BuildWindow(UINT templateId)
{
    // Widgets need a widget application; without one the dialog cannot be made.
    const bool widgetsPossible = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
    if (!widgetsPossible || dialogTemplate == nullptr || !CreateWindowHandle()) {
        return FALSE;
    }
    templateId_ = templateId;
    widget_ = std::make_unique<DialogWidget>(GetSafeHwnd());
    widget_->setFont(DialogFont(*dialogTemplate));
    const QFontMetrics metrics(widget_->font());
    const int averageWidth =
        (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    const int height = metrics.height();
    widget_->setFixedSize(DialogUnitsToPixels(dialogTemplate->cx, averageWidth, 4),
                          DialogUnitsToPixels(dialogTemplate->cy, height, 8));
    CWnd::SetWindowText(dialogTemplate->caption);
    widget_->setWindowTitle(QString::fromUtf8(dialogTemplate->caption != nullptr ? dialogTemplate->caption : ""));
    for (std::size_t i = 0; i < dialogTemplate->itemCount; ++i) {
        AddControl(dialogTemplate->items[i], averageWidth, height);
    }
    return TRUE;
}

void CDialog::AddControl(const DialogItemTemplate& item, int unitWidth, int unitHeight)
{
    QWidget* widget = MakeWidget(item.kind, widget_.get());
    widget->setGeometry(DialogUnitsToPixels(item.x, unitWidth, 4), DialogUnitsToPixels(item.y, unitHeight, 8),
                        DialogUnitsToPixels(item.cx, unitWidth, 4), DialogUnitsToPixels(item.cy, unitHeight, 8));
    if (item.kind == DialogControlKind::GroupBox) {
        widget->lower(); // a frame around its controls, never over them
    }
    auto control = std::make_unique<CDialogControl>(item.id, item.kind, widget, GetSafeHwnd());
    control->SetWindowText(item.text);
    controls_.push_back(std::move(control));
}

BOOL CDialog::DestroyWindow()
{
    if (GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    CWnd::DestroyWindow();
    for (auto& control : controls_) {
        control->DestroyWindow();
    }
    controls_.clear();
    widget_.reset();
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchange::Refusal&) {
        return FALSE;
    }
    return TRUE;
}

CDialogControl* CDialog::GetDlgItem(int id) const
{
    for (const auto& control : controls_) {
        if (static_cast<int>(control->GetDlgCtrlID()) == id) {
            return control.get();
        }
    }
    return nullptr;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (auto* dialogControl = dynamic_cast<CDialogControl*>(control)) {
        dialogControl->SetFocus();
    }
}

BOOL CDialog::ShowWindow(int command)
{
    if (!widget_) {
        return FALSE;
    }
    const BOOL wasVisible = IsWindowVisible();
    widget_->setVisible(command != SW_HIDE);
    return wasVisible;
}

BOOL CDialog::IsWindowVisible() const
{
    return widget_ && widget_->isVisible() ? TRUE : FALSE;
}

void CDialog::MoveWindow(int x, int y, int width, int height)
{
    if (!widget_) {
        return;
    }
    // The size asked for is the outer one, frame included.
    const QSize frame = widget_->frameGeometry().size() - widget_->size();
    widget_->setFixedSize(width - frame.width(), height - frame.height());
    widget_->move(x, y);
}

void CDialog::GetWindowRect(RECT* rect) const
{
    if (!widget_) {
        CWnd::GetWindowRect(rect);
        return;
    }
    const QRect frame = widget_->frameGeometry();
    *rect = RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void CDialog::GetClientRect(RECT* rect) const
{
    if (!widget_) {
        CWnd::GetClientRect(rect);
        return;
    }
    *rect = RECT{0, 0, widget_->width(), widget_->height()};
}

void CDialog::SetWindowText(const char* text)
{
    CWnd::SetWindowText(text);
    if (widget_) {
        widget_->setWindowTitle(QString::fromUtf8(text != nullptr ? text : ""));
    }
}

void CDialog::KeepInputToItself()
{
    if (widget_) {
        widget_->setWindowModality(Qt::ApplicationModal);
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

void CDialog::OnOK()
{
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    if (HIWORD(wParam) != BN_CLICKED) {
        return FALSE;
    }
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        return OnCommand(wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
