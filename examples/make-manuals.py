#!/usr/bin/env python3
"""Writes the demo disc's manuals, examples/disc/manual/VS1200_<code>.pdf: one-page PDFs with a
heading and a line of text each, small enough to keep in the repository. Run it again after
changing the texts below."""
import os

PRODUCT = "VS1200"
MANUALS = {  # file code: (heading, line)
    "uk": ("ScanPro 1200 - Manual", "English edition. This demo manual stands in for the real one."),
    "de": ("ScanPro 1200 - Handbuch", "Deutsche Ausgabe. Dieses Handbuch steht nur zur Vorfuehrung hier."),
    "fr": ("ScanPro 1200 - Manuel", "Edition francaise. Ce manuel sert seulement a la demonstration."),
    "pl": ("ScanPro 1200 - Instrukcja", "Wydanie polskie. Ta instrukcja sluzy tylko do pokazu."),
}


def escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def pdf(heading, line):
    content = (
        "BT /F1 24 Tf 72 720 Td (%s) Tj ET\nBT /F1 12 Tf 72 690 Td (%s) Tj ET\n"
        % (escape(heading), escape(line))
    ).encode("ascii")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
        b"/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "disc", "manual")
    os.makedirs(folder, exist_ok=True)
    for code, (heading, line) in MANUALS.items():
        with open(os.path.join(folder, "%s_%s.pdf" % (PRODUCT, code)), "wb") as f:
            f.write(pdf(heading, line))


if __name__ == "__main__":
    main()
