#!/usr/bin/env python3
"""Fails when an include breaks the layer order of the source tree.

The core's folders stand in a strict order, bottom to top (LAYERS); a file may include
headers of its own folder and of the folders below it, never above. The core includes no
Qt Widgets header, the command line no window header, and no circle runs between files.
usage: check_include_order.py SOURCE_DIR QT_WIDGETS_INCLUDE_DIR
"""
import os
import re
import sys

LAYERS = ['text', 'settings', 'localisation', 'program', 'xls', 'reports', 'import',
          'journals', 'demo']
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def main():
    src, widgets_dir = sys.argv[1], sys.argv[2]
    widget_headers = set(os.listdir(widgets_dir)) if os.path.isdir(widgets_dir) else set()
    if not widget_headers:
        sys.exit(f'no Qt Widgets headers found in {widgets_dir}')
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                path = os.path.relpath(os.path.join(folder, name), src)
                files[path] = open(os.path.join(folder, name), encoding='utf-8').read()

    def resolve(including, target):
        for candidate in (os.path.join(os.path.dirname(including), target),
                          os.path.join('core', target), target):
            candidate = os.path.normpath(candidate)
            if candidate in files:
                return candidate
        return None

    faults = []
    graph = {}
    for path, text in sorted(files.items()):
        parts = path.split(os.sep)
        graph[path] = []
        for kind, target in INCLUDE.findall(text):
            if kind == '<':
                if parts[0] == 'core' and (target.startswith('QtWidgets') or target in widget_headers):
                    faults.append(f'{path}: widget header <{target}> in the core')
                continue
            included = resolve(path, target)
            if included is None:
                continue
            graph[path].append(included)
            inc_parts = included.split(os.sep)
            if parts[0] == 'core' and inc_parts[0] != 'core':
                faults.append(f'{path}: includes {included}, outside the core')
            elif parts[0] == 'cli' and inc_parts[0] == 'gui':
                faults.append(f'{path}: the command line includes the window header {included}')
            elif parts[0] == 'core' and inc_parts[0] == 'core':
                own, other = parts[1], inc_parts[1]
                if own not in LAYERS or other not in LAYERS:
                    faults.append(f'{path}: folder not in the layer order ({own} / {other})')
                elif LAYERS.index(other) > LAYERS.index(own):
                    faults.append(f'{path}: includes {included}, a layer above {own}')

    # Circles between files: depth-first search with colours.
    state = {}

    def visit(node, stack):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == 1:
                faults.append('circle: ' + ' -> '.join(stack[stack.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node, [])

    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
