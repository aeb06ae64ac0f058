/*
 * Picks the look of the windows from a number that the INI file keeps for each pair of workstation
 * and database. NumeroEstilo builds the section name with Seccion, reads the text through LeerIni
 * and converts it with NumeroDeTexto; Skin then turns the number into a style sheet built into the
 * program. The one piece of shared state is the last number that could be read, which stands in
 * when a later text does not fit 16 bits. Skin depends on its argument alone and opens no file:
 * the file names it returns are plain text.
 */
#include "session/EstiloVentana.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "core/Sesion.h"
#include "platform/ClsEquipo.h"
#include "session/ArchivoIni.h"

namespace trelvada::sesion {

namespace {

// The look of each skin. Every sheet styles the same widgets, so a window looks complete whichever
// number the workstation chose.
const char* const kVista = R"(
QMainWindow, QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #dde6f0); }
QPushButton { border: 1px solid #707a86; border-radius: 3px; padding: 3px 10px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2f2f2, stop:0.5 #ebebeb, stop:0.51 #dddddd, stop:1 #cfcfcf); }
QPushButton:hover { border-color: #3c7fb1; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eaf6fd, stop:0.5 #d9f0fc, stop:0.51 #bee6fd, stop:1 #a7d9f5); }
QPushButton:pressed { background: #9ccfe9; }
QPushButton:disabled { color: #8d8d8d; border-color: #adb2b5; background: #f4f4f4; }
QToolBar { border: none; spacing: 2px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfdff, stop:1 #d7e3f1); }
QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e9eff7, stop:1 #cfdceb); }
QStatusBar QLabel { border: 1px solid #a7b7cb; padding: 0 3px; }
QHeaderView::section { padding: 2px 4px; border: none; border-right: 1px solid #d5d5d5; border-bottom: 1px solid #d5d5d5;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #f1f2f4); }
QTableView, QListView, QTreeView { background: white; selection-background-color: #cce8ff; selection-color: black; }
QLineEdit, QComboBox, QDateEdit { border: 1px solid #abadb3; background: white; padding: 1px 2px; }
QTabBar::tab { padding: 3px 10px; border: 1px solid #898c95; border-bottom: none; background: #e3e8ee; }
QTabBar::tab:selected { background: white; }
)";

// Hovering thickens the button's border from 1 to 2 pixels and takes one pixel off each padding,
// so the size stays the same: 1 + 3 equals 2 + 2 vertically, and 1 + 10 equals 2 + 9 horizontally.
// Change both together, or buttons will jump under the mouse. The order of the states matters as
// well: hover, pressed and disabled weigh the same in Qt style sheets, so the later rule wins
// where two apply.
const char* const kLuna = R"(
QMainWindow, QDialog { background: #ece9d8; }
QPushButton { border: 1px solid #003c74; border-radius: 3px; padding: 3px 10px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.85 #ecebe6, stop:1 #d6d0c5); }
QPushButton:hover { border: 2px solid #f8b330; padding: 2px 9px; }
QPushButton:pressed { background: #e3e2da; }
QPushButton:disabled { color: #aca899; border-color: #c9c7ba; background: #f5f4ea; }
QToolBar { border: none; spacing: 2px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f9f8f3, stop:1 #e2dfcf); }
QStatusBar { background: #ece9d8; }
QStatusBar QLabel { border: 1px solid #aca899; padding: 0 3px; }
QHeaderView::section { padding: 2px 4px; border: none; border-right: 1px solid #c7c5b2; border-bottom: 3px solid #e2decd;
  background: #ebeadb; }
QTableView, QListView, QTreeView { background: white; selection-background-color: #316ac5; selection-color: white; }
QLineEdit, QComboBox, QDateEdit { border: 1px solid #7f9db9; background: white; padding: 1px 2px; }
QTabBar::tab { padding: 3px 10px; border: 1px solid #919b9c; border-bottom: none; background: #f4f3ee; }
QTabBar::tab:selected { background: #fcfcfe; border-top: 2px solid #ffc83c; }
)";

// Uses the same balance of border and padding on hover as kLuna. In the header rule, "border:
// none" has to come before the right and bottom edges, because a later declaration overrides an
// earlier one and would erase them.
const char* const kRoyale = R"(
QMainWindow, QDialog { background: #ebe9ed; }
QPushButton { border: 1px solid #5b6f96; border-radius: 3px; padding: 3px 10px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dcdde6); }
QPushButton:hover { border: 2px solid #6da3f0; padding: 2px 9px; }
QPushButton:pressed { background: #d2d4de; }
QPushButton:disabled { color: #a2a2ac; border-color: #c5c6d0; background: #f3f3f5; }
QToolBar { border: none; spacing: 2px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fafafc, stop:1 #dedde5); }
QStatusBar { background: #ebe9ed; }
QStatusBar QLabel { border: 1px solid #a6a6b4; padding: 0 3px; }
QHeaderView::section { padding: 2px 4px; border: none; border-right: 1px solid #c8c8d0; border-bottom: 2px solid #d6d6de;
  background: #f1f0f3; }
QTableView, QListView, QTreeView { background: white; selection-background-color: #335ea8; selection-color: white; }
QLineEdit, QComboBox, QDateEdit { border: 1px solid #a5acb5; background: white; padding: 1px 2px; }
QTabBar::tab { padding: 3px 10px; border: 1px solid #9d9da9; border-bottom: none; background: #f0eff3; }
QTabBar::tab:selected { background: white; border-top: 2px solid #4d88e8; }
)";

// The stops at 0.5 and 0.51 put two colours almost side by side, which draws a sharp line across
// the middle of the button instead of a smooth fade. The alternate row colour shows only in views
// that have alternating rows switched on.
const char* const kITunes = R"(
QMainWindow, QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e4e4e4, stop:1 #c9c9c9); }
QPushButton { border: 1px solid #7a7a7a; border-radius: 9px; padding: 3px 12px; color: #202020;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd, stop:0.5 #e6e6e6, stop:0.51 #d4d4d4, stop:1 #e9e9e9); }
QPushButton:hover { border-color: #4d4d4d; }
QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #bdbdbd, stop:1 #dadada); }
QPushButton:disabled { color: #9a9a9a; border-color: #b0b0b0; }
QToolBar { border: none; spacing: 3px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dcdcdc, stop:1 #a9a9a9); }
QStatusBar { color: #202020; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #cfcfcf, stop:1 #a8a8a8); }
QStatusBar QLabel { border: 1px solid #8e8e8e; border-radius: 3px; padding: 0 3px; }
QHeaderView::section { padding: 2px 4px; border: none; border-right: 1px solid #b7b7b7; border-bottom: 1px solid #9a9a9a;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f7f7, stop:1 #d9d9d9); }
QTableView, QListView, QTreeView { background: white; alternate-background-color: #edf3fe;
  selection-background-color: #3875d7; selection-color: white; }
QLineEdit, QComboBox, QDateEdit { border: 1px solid #8c8c8c; border-radius: 3px; background: white; padding: 1px 3px; }
QTabBar::tab { padding: 3px 12px; border: 1px solid #8c8c8c; border-bottom: none; background: #d2d2d2; }
QTabBar::tab:selected { background: #f2f2f2; }
)";

// This is the sheet for every number outside 1 to 4, so it also serves when no usable number was
// ever read. Text colour is set for each kind of widget here, and the selected tab changes only
// its background, keeping the colour of the general tab rule. Selected rows are pale, hence their
// black text.
const char* const kOffice = R"(
QMainWindow, QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3efff, stop:1 #c2d9f7); }
QPushButton { border: 1px solid #8db2e3; border-radius: 3px; padding: 3px 10px; color: #15428b;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6faff, stop:0.5 #dbe8f9, stop:0.51 #c7dbf5, stop:1 #d9e7f8); }
QPushButton:hover { border-color: #ffbd69; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffde1, stop:0.5 #ffe69b, stop:0.51 #ffd75a, stop:1 #ffe69b); }
QPushButton:pressed { border-color: #c28a30; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f8b048, stop:1 #fdd06a); }
QPushButton:disabled { color: #8da0bc; border-color: #bed0e8; background: #e6eefa; }
QToolBar { border: 1px solid #9ebbe6; spacing: 2px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3efff, stop:1 #afd2ff); }
QStatusBar { color: #15428b; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d7e6f9, stop:1 #b5cff0); }
QStatusBar QLabel { border: 1px solid #8db2e3; padding: 0 3px; }
QHeaderView::section { padding: 2px 4px; border: none; border-right: 1px solid #c5d3e6; border-bottom: 1px solid #9ebbe6;
  color: #15428b; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f9fcfd, stop:1 #d3e1f3); }
QTableView, QListView, QTreeView { background: white; selection-background-color: #ffe3a0; selection-color: black; }
QLineEdit, QComboBox, QDateEdit { border: 1px solid #a5bfe1; background: white; padding: 1px 2px; }
QTabBar::tab { padding: 3px 10px; border: 1px solid #8db2e3; border-bottom: none; color: #15428b; background: #d5e4f7; }
QTabBar::tab:selected { background: #ffffff; }
)";

// One value for the whole process, whichever session asks. The optional tells "nothing read yet"
// apart from a number 0 that was really read.
std::optional<int>& numeroAnterior() {
    static std::optional<int> n;
    return n;
}

}  // namespace

// Both names are upper-cased, but the ending is not, and no separator comes before it: "pc1" and
// "kx_empresa" give "PC1_KX_EMPRESAStyles". A change to this format would leave existing entries
// unfound, and the default would apply.
QString EstiloVentana::Seccion(const QString& identidadEquipo, const QString& nombreBase) {
    return identidadEquipo.toUpper() + QLatin1Char('_') + nombreBase.toUpper() + QStringLiteral("Styles");
}

// Text without a number is a valid 0, not a failure; only a number that is too large or too small
// gives nothing. So "3 x" gives 3, "x" gives 0 and "40000" gives nothing.
std::optional<int> EstiloVentana::NumeroDeTexto(const QString& texto) {
    static const QRegularExpression numero(
        QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)"));
    // The first capture leaves out leading spaces. The conversion expects a point as decimal mark
    // whatever the user's locale, so "1,5" stops at the comma and gives 1.
    const auto m = numero.match(texto);
    const double valor = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    // Halves go to the even neighbour, as the suite rounds.
    const double redondeado = std::nearbyint(valor);
    // The range is checked after rounding: "32767.4" becomes 32767 and fits, while "32767.5"
    // rounds to 32768 and is refused. Checking first also keeps the cast below within what an int
    // can hold.
    if (redondeado < std::numeric_limits<qint16>::min() || redondeado > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<int>(redondeado);
}

int EstiloVentana::NumeroEstilo(core::Sesion& sesion) {
    // A missing file, section or key yields "4", which goes through the same conversion as a
    // stored text and so selects the fourth skin.
    const QString texto =
        LeerIni(ArchivoIniSuite(), Seccion(ClsEquipo::IdentidadEquipo(), sesion.datos.NombreBase),
                QStringLiteral("Styles"), QStringLiteral("4"));
    const auto n = NumeroDeTexto(texto);
    // Only a successful read replaces the remembered number. After "2", a text of "70000" still
    // gives 2; as the very first read it gives 0, which Skin answers with its default case.
    if (n) numeroAnterior() = n;
    return numeroAnterior().value_or(0);
}

// Accepts any number, negative ones included, so callers need no range check.
SkinVentana EstiloVentana::Skin(int numero) {
    switch (numero) {
        case 1:
            return {1, QStringLiteral("Styles\\Vista.cjstyles"), QString(), QString::fromUtf8(kVista)};
        case 2:
            return {2, QStringLiteral("Styles\\WinXP.Luna.cjstyles"), QString(), QString::fromUtf8(kLuna)};
        case 3:
            return {3, QStringLiteral("Styles\\WinXP.Royale.cjstyles"), QString(),
                    QString::fromUtf8(kRoyale)};
        case 4:
            // The only skin that comes with an INI name of its own; the others leave that field
            // empty.
            return {4, QStringLiteral("Styles\\iTunes"), QStringLiteral("Normalitunes.ini"),
                    QString::fromUtf8(kITunes)};
        default:
            // The requested number is kept rather than replaced by 5: asking for 7 returns 7 with
            // the fifth sheet.
            return {numero, QStringLiteral("Styles\\Office2007.cjstyles"), QString(),
                    QString::fromUtf8(kOffice)};
    }
}

}  // namespace trelvada::sesion
