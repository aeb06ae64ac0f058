#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace trelvada::herramientas::json {

// An exact decimal: a 96-bit integer with a power-of-ten scale from 0 to 28, kept without trailing
// zeros in the fraction (1.50 is 1.5).
class Decimal {
  public:
    Decimal() = default;
    // An optional sign, digits with at most one "." and an optional exponent ("e" or "E", optional
    // sign, digits). Anything else fails with error 13, a value out of range with error 6; digits
    // past the 28th decimal are rounded half to even.
    static Decimal desdeTexto(QStringView texto);

    // The number with `punto` as decimal separator, no grouping ("-1.5", "0.25", "2000").
    QString texto(QChar punto = QLatin1Char('.')) const;

    bool negativo() const { return negativo_; }
    int escala() const { return escala_; }
    unsigned __int128 mantisa() const { return (static_cast<unsigned __int128>(alto_) << 64) | bajo_; }

    friend bool operator==(const Decimal&, const Decimal&) = default;

  private:
    // The 96 bits in two parts, so that a value of the tree stays small.
    quint64 bajo_ = 0;
    quint32 alto_ = 0;
    quint8 escala_ = 0;
    bool negativo_ = false;
};

class Diccionario;
class Lista;

// A value of the tree the reader returns: empty (no value), null, Boolean, decimal number, text,
// dictionary or list. Dictionaries and lists are shared objects, as the scripting runtime's are.
class Valor {
  public:
    enum class Tipo { Vacio, Nulo, Booleano, Numero, Texto, Diccionario, Lista };
    struct Nulo {
        friend bool operator==(Nulo, Nulo) { return true; }
    };

    Valor() = default;
    explicit Valor(Nulo) : v_(Nulo{}) {}
    explicit Valor(bool b) : v_(b) {}
    explicit Valor(Decimal d) : v_(d) {}
    explicit Valor(QString t) : v_(std::move(t)) {}
    Valor(const char*) = delete;  // would otherwise be taken as a Boolean
    explicit Valor(std::shared_ptr<Diccionario> d) : v_(std::move(d)) {}
    explicit Valor(std::shared_ptr<Lista> l) : v_(std::move(l)) {}

    Tipo tipo() const { return static_cast<Tipo>(v_.index()); }
    bool esObjeto() const { return tipo() == Tipo::Diccionario || tipo() == Tipo::Lista; }

    bool booleano() const { return std::get<bool>(v_); }
    const Decimal& numero() const { return std::get<Decimal>(v_); }
    const QString& texto() const { return std::get<QString>(v_); }
    const Diccionario& diccionario() const { return *std::get<std::shared_ptr<Diccionario>>(v_); }
    const Lista& lista() const { return *std::get<std::shared_ptr<Lista>>(v_); }

  private:
    std::variant<std::monostate, Nulo, bool, Decimal, QString, std::shared_ptr<Diccionario>,
                 std::shared_ptr<Lista>>
        v_;
};

// Keys compared exactly (case counts), members in the order they were added.
class Diccionario {
  public:
    using Miembro = std::pair<QString, Valor>;
    // Up to this many members a key is looked up by a scan, cheaper than building a hash.
    static constexpr qsizetype kPequeno = 32;

    Diccionario() = default;
    // Members whose keys are already known to be distinct, in order.
    explicit Diccionario(std::vector<Miembro> miembros);

    bool contiene(const QString& clave) const { return indice(clave) >= 0; }
    // The member's value; empty when the key is not present.
    const Valor& valor(const QString& clave) const;

    qsizetype cantidad() const { return static_cast<qsizetype>(miembros_.size()); }
    const std::vector<Miembro>& miembros() const { return miembros_; }

  private:
    qsizetype indice(const QString& clave) const;
    void indexar();

    std::vector<Miembro> miembros_;
    QHash<QString, qsizetype> indices_;  // only past kPequeno members
};

// Items numbered from 1 in the order they were added.
class Lista {
  public:
    Lista() = default;
    explicit Lista(std::vector<Valor> items) : items_(std::move(items)) {}

    qsizetype cantidad() const { return static_cast<qsizetype>(items_.size()); }
    // Item i, counted from 1.
    const Valor& item(qsizetype i) const { return items_.at(static_cast<size_t>(i - 1)); }
    const std::vector<Valor>& items() const { return items_; }

  private:
    std::vector<Valor> items_;
};

}  // namespace trelvada::herramientas::json
