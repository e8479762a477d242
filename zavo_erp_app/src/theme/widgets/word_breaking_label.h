#pragma once

#include <QLabel>

class QTextDocument;

namespace zavo {

// A word-wrapped label whose words never run past its edge: a word too long
// for a line (an address or a name typed without spaces, a path) is broken
// where the line ends. QLabel only breaks between words and leaves such a
// word cut at the label's edge; it also asks for the word's whole width, which
// a dialog or a notice of bounded width cannot give. While every word fits,
// the label measures and draws as a QLabel does (text selection included).
class WordBreakingLabel : public QLabel
{
public:
    explicit WordBreakingLabel(const QString &text = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // Whether a word of the text is wider than `textWidth`: the label then
    // lays its lines out itself, breaking that word.
    bool breaksAWordAt(double textWidth) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool isPlainWrapped() const;
    double widestWord() const;
    // Frame, contents margins and margin around the text.
    QSize chrome() const;
    void layOut(QTextDocument &document, double textWidth) const;
    int laidOutHeight(double textWidth) const;
};

} // namespace zavo
