/*
 * Colours a program in a QPlainTextEdit lazily, block by block, only where the view shows it. An
 * edit marks the blocks it touched as uncoloured through their user state. Before each repaint
 * ColorearVisibles colours the visible blocks not yet marked, with Colorear and the syntax table,
 * and sets the result as the block layout's formats.
 */
#include "ResaltadoPrograma.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <string>

namespace talvora::editor {

namespace {

// A block's state says its colours are those of its text.
constexpr int kColoreado = 1;

QTextCharFormat Formato(Categoria categoria)
{
    QTextCharFormat f;
    switch (categoria) {
    case Categoria::NumeroBloque: f.setForeground(QColor(128, 128, 128)); break;
    case Categoria::FuncionGM:
        f.setForeground(QColor(0, 0, 192));
        f.setFontWeight(QFont::Bold);
        break;
    case Categoria::Coordenada: f.setForeground(QColor(0, 112, 0)); break;
    case Categoria::Parametro: f.setForeground(QColor(144, 0, 144)); break;
    case Categoria::Comentario:
        f.setForeground(QColor(150, 90, 0));
        f.setFontItalic(true);
        break;
    }
    return f;
}

} // namespace

// The object is parented to the area, so Qt deletes it with the widget.
ResaltadoPrograma::ResaltadoPrograma(QPlainTextEdit* area, TablaSintaxis tabla)
    : QObject(area), area_(area), tabla_(std::move(tabla))
{
    connect(area->document(), &QTextDocument::contentsChange, this, &ResaltadoPrograma::Cambiado);
    // Before every repaint of the view, after a scroll or a change.
    connect(area, &QPlainTextEdit::updateRequest, this, &ResaltadoPrograma::ColorearVisibles);
}

void ResaltadoPrograma::Cambiado(int desde, int, int anadidos)
{
    // Changes made while colouring are ignored, so colouring does not undo its own marks.
    if (coloreando_) return;
    QTextDocument* documento = area_->document();
    // The loop runs from the block at the change's start to the one holding its end, both
    // included; -1 is any state other than kColoreado.
    const QTextBlock ultimo = documento->findBlock(desde + anadidos);
    for (QTextBlock bloque = documento->findBlock(desde); bloque.isValid(); bloque = bloque.next()) {
        bloque.setUserState(-1);
        if (bloque == ultimo) break;
    }
}

void ResaltadoPrograma::ColorearVisibles()
{
    // The block at the viewport's bottom edge is the last one coloured, and the block at its top
    // is the first.
    const int ultimo = area_->cursorForPosition(QPoint(0, area_->viewport()->height())).blockNumber();
    coloreando_ = true;
    for (QTextBlock bloque = area_->cursorForPosition(QPoint(0, 0)).block();
         bloque.isValid() && bloque.blockNumber() <= ultimo; bloque = bloque.next()) {
        if (bloque.userState() == kColoreado) continue;
        // One byte per UTF-16 unit, so the pieces' offsets are the widget's; the dialect is ASCII.
        const QString texto = bloque.text();
        std::string linea(static_cast<std::size_t>(texto.size()), '?');
        for (qsizetype i = 0; i < texto.size(); ++i)
            if (texto[i].unicode() < 128) linea[static_cast<std::size_t>(i)] = static_cast<char>(texto[i].unicode());
        QList<QTextLayout::FormatRange> formatos;
        for (const Tramo& t : Colorear(linea, tabla_))
            formatos.append({static_cast<int>(t.inicio), static_cast<int>(t.longitud), Formato(t.categoria)});
        // setFormats replaces the block's extra formats, and markContentsDirty has the view lay
        // out and repaint the block with them.
        bloque.layout()->setFormats(formatos);
        bloque.setUserState(kColoreado);
        area_->document()->markContentsDirty(bloque.position(), bloque.length());
    }
    coloreando_ = false;
}

} // namespace talvora::editor
