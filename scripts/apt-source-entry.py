#!/usr/bin/env python3
"""Prints the deb-src entry (deb822) that gives the source of an installed
package: the archive URI and suite of the machine's own deb entry that holds
the installed version, component main, with that entry's keyring.

Used by build-windows.sh, which builds Qt for Windows from the source of the
installed Qt. Fails with a message that says what to add when the machine's
apt sources name no archive that holds the installed version.
"""
import glob
import re
import subprocess
import sys


def deb_entries():
    """(uri, suite, components, signed_by) of every enabled deb entry."""
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            lines = open(path, encoding="utf-8").read().splitlines()
        except OSError:
            continue
        for line in lines:
            words = line.split("#", 1)[0].split()
            if not words or words[0] != "deb":
                continue
            words = words[1:]
            options = {}
            if words and words[0].startswith("["):
                option_words = []
                while words:
                    option_words.append(words.pop(0))
                    if option_words[-1].endswith("]"):
                        break
                for option in " ".join(option_words).strip("[]").split():
                    key, _, value = option.partition("=")
                    options[key.lower()] = value
            if len(words) >= 2:
                yield words[0], words[1], words[2:], options.get("signed-by", "")
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        try:
            text = open(path, encoding="utf-8").read()
        except OSError:
            continue
        for stanza in text.split("\n\n"):
            fields = {}
            key = None
            for line in stanza.splitlines():
                if line.startswith("#") or not line.strip():
                    continue
                if line[0].isspace() and key:
                    fields[key] += "\n" + line.strip()
                    continue
                key, _, value = line.partition(":")
                key = key.strip().lower()
                fields[key] = value.strip()
            if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
                continue
            for uri in fields.get("uris", "").split():
                for suite in fields.get("suites", "").split():
                    yield uri, suite, fields.get("components", "").split(), fields.get("signed-by", "")


def archives_of_installed(package):
    """(uri, suite) of each archive apt knows that holds the installed version, from main."""
    policy = subprocess.run(["apt-cache", "policy", package], capture_output=True, text=True).stdout
    found, installed = [], False
    for line in policy.splitlines():
        version = re.match(r"^ (\*\*\*|   ) \S+ -?\d+$", line)
        origin = re.match(r"^ {8}-?\d+ (\S+://\S+) ([^/\s]+)/(\S+) ", line)
        if version:
            installed = version.group(1) == "***"
        elif origin and installed and origin.group(3) == "main":
            found.append((origin.group(1).rstrip("/"), origin.group(2)))
    return found


def main():
    package = sys.argv[1]
    archives = archives_of_installed(package)
    entries = [e for e in deb_entries() if "main" in e[2] and (e[0].rstrip("/"), e[1]) in archives]
    if not entries:
        sys.exit(
            f"No apt source of this machine holds the installed {package} in a main component, so\n"
            f"no deb-src entry can be derived for its source. Add one for the archive it came from,\n"
            f"e.g. a file /etc/apt/sources.list.d/debian-src.sources holding:\n"
            f"  Types: deb-src\n  URIs: http://deb.debian.org/debian\n  Suites: bookworm\n"
            f"  Components: main\n  Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
            f"then run apt-get update and this build again.")
    # One stanza per archive, with the suites it holds the version in.
    stanzas = {}
    for uri, suite, _, signed_by in entries:
        stanzas.setdefault((uri, signed_by), []).append(suite)
    for (uri, signed_by), suites in stanzas.items():
        print("Types: deb-src")
        print("URIs: " + uri)
        print("Suites: " + " ".join(dict.fromkeys(suites)))
        print("Components: main")
        if signed_by:
            # A key written into the entry keeps its continuation lines indented.
            print("Signed-By: " + "\n ".join(signed_by.splitlines()))
        print()


main()
