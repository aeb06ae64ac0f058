#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace trelvada {

// The clock, so that dates can be pinned in tests.
class Reloj {
  public:
    virtual ~Reloj() = default;
    virtual QDateTime ahora() const = 0;
    QDate hoy() const { return ahora().date(); }
};

class RelojSistema : public Reloj {
  public:
    QDateTime ahora() const override { return QDateTime::currentDateTime(); }
};

class RelojFijo : public Reloj {
  public:
    explicit RelojFijo(QDateTime momento) : momento_(std::move(momento)) {}
    QDateTime ahora() const override { return momento_; }
    void fijar(const QDateTime& m) { momento_ = m; }

  private:
    QDateTime momento_;
};

// The desktop: documents opened with their associated program, sibling programs started with an
// argument list (never through a shell).
class Escritorio {
  public:
    virtual ~Escritorio() = default;
    virtual bool abrirDocumento(const QString& ruta) = 0;
    virtual bool iniciarPrograma(const QString& programa, const QStringList& argumentos,
                                 const QString& carpeta = {}) = 0;
};

// Records what it was asked and starts nothing; for tests and headless runs.
class EscritorioRegistrado : public Escritorio {
  public:
    struct Inicio {
        QString programa;
        QStringList argumentos;
    };
    bool abrirDocumento(const QString& ruta) override {
        documentos.append(ruta);
        return resultado;
    }
    bool iniciarPrograma(const QString& programa, const QStringList& argumentos, const QString&) override {
        inicios.append({programa, argumentos});
        return resultado;
    }
    QStringList documentos;
    QList<Inicio> inicios;
    bool resultado = true;
};

class Dialogos;

// Opens a file the program has just written; when the desktop has no program for it, tells the
// user where it was saved (`que` names it: "El testigo de la conciliación", "La planilla", ...).
bool AbrirOAvisar(Escritorio& escritorio, Dialogos& dialogos, const QString& ruta, const QString& que);

// Ending the program goes through this one function, so tests can observe it.
void terminarPrograma(int codigo);
void fijarSalidaPrograma(std::function<void(int)> salida);

}  // namespace trelvada
