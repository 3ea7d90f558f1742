#!/usr/bin/env python3
"""Turns docs/manual.md into the one HTML page shipped beside the program.

The Markdown is converted by cmark-gfm (the distribution's CommonMark
converter, with its table extension); this script only wraps its output in a page with a title and a
little style, and copies the pictures the manual shows into a folder beside
the page.

  make_manual.py --cmark /usr/bin/cmark-gfm --source docs/manual.md --out build/windows/velkora.html
"""
import argparse
import html
import pathlib
import re
import shutil
import subprocess
import sys

STYLE = """
body { font-family: Segoe UI, Tahoma, sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em;
       line-height: 1.45; color: #202020; }
h1, h2, h3 { color: #8a0000; }
h2 { border-bottom: 1px solid #d0d0d0; padding-bottom: 0.2em; margin-top: 2em; }
code, pre { font-family: Consolas, monospace; background: #f3f3f3; }
pre { padding: 0.6em 1em; overflow-x: auto; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #c8c8c8; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
img { max-width: 100%; border: 1px solid #c8c8c8; }
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--cmark', required=True)
    ap.add_argument('--source', required=True)
    ap.add_argument('--out', required=True)
    args = ap.parse_args()
    source = pathlib.Path(args.source)
    out = pathlib.Path(args.out)
    text = source.read_text(encoding='utf-8')
    title = next((line[2:].strip() for line in text.splitlines() if line.startswith('# ')), source.stem)
    done = subprocess.run([args.cmark, '--extension', 'table', '--to', 'html', str(source)],
                          capture_output=True, text=True, encoding='utf-8')
    if done.returncode != 0:
        sys.exit(f'cmark-gfm failed on {source}: {done.stderr}')
    body = add_heading_ids(done.stdout)
    page = ('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
            f'<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n{body}</body>\n</html>\n')
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(page, encoding='utf-8')
    pictures = source.parent / 'manual'
    if pictures.is_dir():
        target = out.parent / 'manual'
        target.mkdir(exist_ok=True)
        for picture in sorted(pictures.glob('*.png')):
            shutil.copyfile(picture, target / picture.name)


def add_heading_ids(body):
    """<h2>First start</h2> becomes <h2 id="first-start">First start</h2>,
    the anchors that the manual's contents line links to."""

    def slug(match):
        level, inner = match.group(1), match.group(2)
        words = re.sub(r'<[^>]+>', '', html.unescape(inner)).lower()
        ident = re.sub(r'[^a-z0-9]+', '-', words).strip('-')
        return f'<h{level} id="{ident}">{inner}</h{level}>'

    return re.sub(r'<h([1-6])>(.*?)</h\1>', slug, body)


if __name__ == '__main__':
    main()
