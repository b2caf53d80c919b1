"""Java programs of any size, for the benchmark. No two methods are alike, so no cache helps."""

CLAMP = """
    public static int clamp{k}(int x, int hi)
    /*: requires "{k} <= hi"
        ensures "{k} <= result & result <= hi" */
    {{
        int r = x;
        if (r < {k}) {{ r = {k}; }}
        if (r > hi) {{ r = hi; }}
        return r;
    }}"""

COUNT = """
    public static int count{k}(int n)
    /*: requires "0 <= n"
        ensures "result = n + n + {k}" */
    {{
        int i = 0;
        int s = {k};
        while /*: inv "0 <= i & i <= n & s = i + i + {k}" */ (i < n) {{
            s = s + 2;
            i = i + 1;
        }}
        return s;
    }}"""

FIND = """
    public static int find{k}(Object[] a, Object key)
    /*: requires "a ~= null"
        ensures "ALL j. {k} <= j & j < result --> a.[j] ~= key" */
    {{
        int i = {k};
        while /*: inv "{k} <= i & (ALL j. {k} <= j & j < i --> a.[j] ~= key)" */ (i < a.length) {{
            if (a[i] == key) {{ return i; }}
            i = i + 1;
        }}
        return i;
    }}"""

# The first leaves one sequent to a prover, the second two.
SHIFT = """
    public static int shift{k}(int x)
    /*: requires "{k} <= x"
        ensures "result > x + {k}" */
    {{
        return x + x + 1;
    }}"""

SUM = """
    public static int sum{k}(int x, int y)
    /*: requires "0 <= x & 0 <= y"
        ensures "x <= result & y <= result" */
    {{
        return x + y + {k};
    }}"""


def java_class(members, name="Work"):
    return f"class {name} {{{members}\n}}\n"


def int_method(body, ensures):
    return f"""
    public static int run(int x) /*: ensures "{ensures}" */ {{
        int r = x;
{body}
        return r;
    }}"""


def methods(count):
    """In turn a clamp (branches), a counting loop and an array search (a quantified invariant)."""
    shapes = [CLAMP, COUNT, FIND]
    return java_class("\n".join(shapes[k % 3].format(k=k + 1) for k in range(count)))


def small_methods(count):
    """Two in three leave a single sequent, which has nothing to be proved beside."""
    shapes = [SHIFT, SHIFT, SUM]
    return java_class("\n".join(shapes[k % 3].format(k=k + 1) for k in range(count)))


def assignments(count):
    return java_class(int_method("        r = r + 1;\n" * count, f"result = x + {count}"))


def conditionals(count):
    """Has 2^count paths."""
    body = "".join(f"        if (r < {10 * k}) {{ r = r + 1; }}\n" for k in range(count))
    return java_class(int_method(body, "x <= result"))


def classes(count):
    return "".join(java_class(CLAMP.format(k=k + 1), f"Work{k}") for k in range(count))


def invariants(count):
    """A class with `count` invariants, each an obligation of the initial state that a method of
    the class assumes, and a method that needs none of them."""
    fields = "".join(f"\n    public int n{k};" for k in range(count))
    claims = "".join(f'\n        invariant I{k}: "0 <= n{k}";' for k in range(count))
    return java_class(f"{fields}\n    /*:{claims} */" + int_method("", "result = x"))


def hierarchy(count, chain):
    """`count` classes below `C0`, each with a method that widens an object of its class to `C0`:
    in a chain each extends the one before, in a flat hierarchy each extends `C0` itself."""
    classes = ["class C0 {}\n"]
    for k in range(1, count):
        above = f"C{k - 1}" if chain else "C0"
        classes.append(f"""class C{k} extends {above} {{
    static C0 up{k}(C{k} x) /*: ensures "result = x" */ {{ C0 y = x; return y; }}
}}
""")
    return "".join(classes)


def conjuncts(count):
    """One method whose contract has `count` conjuncts, each a sequent that only a prover or a
    lemma proves."""
    claims = " & ".join(f"{k} + x < result + {k} + 1 - x" for k in range(1, count + 1))
    return java_class(f"""
    static int m(int x) /*: requires "0 <= x" ensures "{claims}" */ {{ return x + x + 1; }}""")


def alike_preconditions(variable, summed, count=20):
    """One method with eight alike preconditions, `0 <= x` on each of its parameters `x`, one that
    bounds the sum of four of them, named by `summed`, and `count` conjuncts, each a sequent that
    only a prover or a lemma proves. Two versions that sum other parameters differ only in the
    renaming of them, which the alike preconditions leave open until the sum fixes it."""
    params = [f"{variable}{i}" for i in range(8)]
    sum_of = " + ".join(params[i] for i in summed)
    requires = " & ".join(f"0 <= {x}" for x in params) + f" & {sum_of} <= n"
    ensures = " & ".join(f"0 <= n + {k}" for k in range(count))
    return java_class(f"""
    static void m({", ".join("int " + x for x in params)}, int n)
    /*: requires "{requires}" ensures "{ensures}" */ {{ }}""")
