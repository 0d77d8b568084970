#!/usr/bin/env python3
"""Prints the sample month through velmo-tool into PDF files and reads them back with
poppler's tools, as a user's PDF viewer and printer would: pdftotext finds every day
number, the holiday names and the schedule lines; pdffonts shows the Japanese font
embedded; pdfinfo shows the chosen paper and orientation; pdftoppm renders the pages,
in colour or, for --mono, in greys only.

Usage: print_read_back.py --tool VELMO_TOOL --sample SAMPLE_HOME [--keep DIR]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def run(command, env=None):
    return subprocess.run(command, env=env, capture_output=True, text=True)


def print_pdf(tool, start, env, out, *options):
    result = run([tool, "--start-folder", start, "print", "202409", "--pdf", out, *options], env)
    check(result.returncode == 0, f"print {options}: exit {result.returncode} {result.stderr}")
    return out


def text_of(pdf):
    result = run(["pdftotext", "-enc", "UTF-8", pdf, "-"])
    check(result.returncode == 0, f"pdftotext {pdf}: {result.stderr}")
    # The font maps its full-width tilde to the wave dash, as CP932 texts often do.
    return result.stdout.replace("\u301c", "～")


def info_of(pdf):
    result = run(["pdfinfo", pdf])
    check(result.returncode == 0, f"pdfinfo {pdf}: {result.stderr}")
    return result.stdout


def pages_of(pdf):
    match = re.search(r"^Pages:\s+(\d+)", info_of(pdf), re.M)
    return int(match.group(1)) if match else 0


def page_points(pdf):
    match = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info_of(pdf), re.M)
    return (float(match.group(1)), float(match.group(2))) if match else (0.0, 0.0)


def rendered_colours(pdf, folder, name):
    """The set of (r, g, b) of the first page rendered at 150 dpi by pdftoppm."""
    prefix = os.path.join(folder, name)
    result = run(["pdftoppm", "-r", "150", "-f", "1", "-l", "1", "-singlefile", pdf, prefix])
    check(result.returncode == 0, f"pdftoppm {pdf}: {result.stderr}")
    with open(prefix + ".ppm", "rb") as f:
        data = f.read()
    # P6 header: magic, width, height, maximum, then one whitespace byte.
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    pixels = data[fields.end():]
    colours = set()
    for i in range(0, len(pixels) - 2, 3 * 7):  # every seventh pixel is plenty
        colours.add((pixels[i], pixels[i + 1], pixels[i + 2]))
    return colours


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--sample", required=True)
    parser.add_argument("--keep", help="leave the PDF files and renderings here")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="velmo-print-")
    try:
        start = os.path.join(work, "home")
        shutil.copytree(args.sample, start)
        env = dict(os.environ, HOME=work, VELMO_TODAY="2024-09-10", QT_QPA_PLATFORM="offscreen")
        out = args.keep or work
        os.makedirs(out, exist_ok=True)

        month = print_pdf(args.tool, start, env, os.path.join(out, "month.pdf"))
        text = text_of(month)
        words = set(re.split(r"\s+", text))
        missing = [d for d in range(1, 31) if str(d) not in words]
        check(not missing, f"day numbers missing from the text: {missing}")
        for name in ("敬老の日", "秋分の日", "創立記念日", "2024年9月", "令和6年"):
            check(name in text, f"{name} missing from the month's text")
        for line in ("週次定例", "資料作成", "10:30 見積レビュー", "来客（山田様）", "歯医者",
                     "大阪出張", "展示会", "研修期間"):
            check(line in text, f"schedule line {line} missing from the month's text")
        check("見せない期間" not in text, "a hidden period was printed")
        check(pages_of(month) == 1, "the month is not one page")
        width, height = page_points(month)
        check(abs(width - 841.89) < 1 and abs(height - 595.28) < 1,
              f"not A4 landscape by default: {width} x {height}")
        fonts = run(["pdffonts", month]).stdout.splitlines()[2:]
        japanese = [f for f in fonts if re.search(r"IPA|Gothic|Mincho|Noto|Takao|VL", f)]
        check(japanese, f"no Japanese font in {fonts}")
        check(all(re.search(r"\s(yes)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$", f) for f in japanese),
              f"a Japanese font is not embedded: {japanese}")
        colours = rendered_colours(month, out, "month")
        check(any(r != g or g != b for r, g, b in colours), "the colour print has no colour")

        b4 = print_pdf(args.tool, start, env, os.path.join(out, "b4.pdf"), "--paper", "B4",
                       "--portrait", "--period-list")
        width, height = page_points(b4)
        check(abs(width - 728.5) < 1.5 and abs(height - 1031.8) < 1.5,
              f"not JIS B4 portrait: {width} x {height}")
        check(pages_of(b4) == 2, "the period list is not the second page")
        b4_text = text_of(b4)
        check("期間予定" in b4_text and "システム移行" in b4_text, "the period list is missing")
        check("9月25日(水)朝 ～ 10月2日(水)夕" in b4_text, "a period's dates are missing")

        year = print_pdf(args.tool, start, env, os.path.join(out, "year.pdf"), "--year",
                         "--paper", "A3")
        year_text = text_of(year)
        check(pages_of(year) == 1, "the year is not one page")
        for label in ("2024年", "1月", "6月", "12月"):
            check(label in year_text, f"{label} missing from the year")
        width, height = page_points(year)
        check(abs(width - 1190.55) < 1 and abs(height - 841.89) < 1,
              f"not A3 landscape: {width} x {height}")

        mono = print_pdf(args.tool, start, env, os.path.join(out, "mono.pdf"), "--mono")
        check(all(r == g == b for r, g, b in rendered_colours(mono, out, "mono")),
              "the black-and-white print holds colour")
        check("敬老の日" in text_of(mono), "the black-and-white print lost its text")

        # A PDF that cannot be written is reported, and an old file stays as it was.
        result = run([args.tool, "--start-folder", start, "print", "202409", "--pdf",
                      os.path.join(work, "no", "such", "folder.pdf")], env)
        check(result.returncode == 1, f"an unwritable PDF gave exit {result.returncode}")
        result = run([args.tool, "--start-folder", start, "print", "202409", "--pdf", month,
                      "--paper", "A0x"], env)
        check(result.returncode == 2, "an unknown paper was accepted")
        check(pages_of(month) == 1, "a refused run touched the old file")
        check(not [f for f in os.listdir(out) if f.startswith(".") and f.endswith(".tmp")],
              "a temporary file was left")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    if failures:
        print(f"{len(failures)} failure(s)", file=sys.stderr)
        return 1
    print("all printed pages read back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
