/*
 * Lays out two grids and a vertical toolbar with five actions, at fixed positions converted from
 * twips. The constructor connects no signals, and the operations have empty bodies.
 */
#include "session/forms/FrmMvVentas.h"

#include <QTableWidget>
#include <QToolBar>

namespace trelvada::sesion {

namespace {
// Integer division drops the remainder: 5955 twips give 397 pixels and 3030 give 202.
constexpr int px(int twips) {
    return twips / 15;
}
}  // namespace

FrmMvVentas::FrmMvVentas(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmMvVentas"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(px(5955), px(3030));
    // Each control takes the window as parent, which deletes it; the member pointers own nothing.
    MSFlexGrid1_ = new QTableWidget(this);
    MSFlexGrid1_->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1_->setGeometry(px(2760), px(120), px(2895), px(1215));
    MSFlexGrid3_ = new QTableWidget(this);
    MSFlexGrid3_->setObjectName(QStringLiteral("MSFlexGrid3"));
    MSFlexGrid3_->setGeometry(px(120), px(1560), px(3135), px(1215));
    TbarImp_ = new QToolBar(this);
    TbarImp_->setObjectName(QStringLiteral("TbarImp"));
    TbarImp_->setGeometry(0, 0, px(765), px(990));
    TbarImp_->setOrientation(Qt::Vertical);
    // The literals hold accented letters, so they are decoded as UTF-8.
    for (const char* t : {"Imprimir Comprobante", "Fijar Fecha de Facturación", "Fijar Cliente",
                          "Cambiar usuario", "Mensaje"})
        TbarImp_->addAction(QString::fromUtf8(t));
}

void FrmMvVentas::AgregoRegargo(const QVariant&) {}
void FrmMvVentas::AnulacionCompleta(const QString&, const QString&, const QString&, const QString&) {}
void FrmMvVentas::ObtieneBorrador() {}
void FrmMvVentas::MSComm1_OnComm() {}

}  // namespace trelvada::sesion
