#!/usr/bin/env python3
"""Fails when a test of the build would run without its fixed environment or time limit.

Every test must see QT_QPA_PLATFORM=offscreen and LC_ALL=C.UTF-8 (a window test
without them opens no window or reads another locale) and carry a TIMEOUT (a
deadlock must fail the run, not stall it).
usage: check_test_properties.py CTEST BUILD_DIR
"""
import json
import subprocess
import sys

WANTED_ENVIRONMENT = {'QT_QPA_PLATFORM=offscreen', 'LC_ALL=C.UTF-8'}


def main():
    ctest, build = sys.argv[1], sys.argv[2]
    listing = subprocess.run([ctest, '--test-dir', build, '--show-only=json-v1'],
                             check=True, capture_output=True, text=True).stdout
    tests = json.loads(listing)['tests']
    faults = []
    for test in tests:
        properties = {p['name']: p['value'] for p in test.get('properties', [])}
        if float(properties.get('TIMEOUT', 0)) <= 0:
            faults.append(f"{test['name']}: no TIMEOUT")
        if test['name'] in ('include_order', 'test_properties'):
            continue
        missing = WANTED_ENVIRONMENT - set(properties.get('ENVIRONMENT', []))
        if missing:
            faults.append(f"{test['name']}: ENVIRONMENT lacks {', '.join(sorted(missing))}")
    if len(tests) < 3:
        faults.append(f'only {len(tests)} tests listed')
    for fault in faults:
        print(fault)
    print(f'{len(tests)} tests read, {len(faults)} faults')
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
