"""The Java programs of the repository, from which both fuzzers start."""
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOKEN = re.compile(r"/\*:|//:|\*/|\\<\w+>|\w+|[-<>=~:|&!.+]+|\s+|.")


def programs():
    """The text of every example and test case."""
    paths = [*ROOT.glob("examples/**/*.java"), *ROOT.glob("tests/cases/**/*.java")]
    return [path.read_text(errors="replace") for path in sorted(paths)]


def annotations(program):
    return [block or line for block, line in re.findall(r"(?s:/\*:(.*?)\*/)|//:(.*)", program)]


def formulas(program):
    return [f for text in annotations(program) for f in re.findall(r'"([^"]*)"', text)]
