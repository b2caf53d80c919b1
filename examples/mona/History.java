// run: -class History -usedp mona
// run: -class History -maxvcpar 4 -usedp mona
// expect: verified
// why: the back links of a doubly linked list are known through a field constraint

class Page {
    public /*: claimedby History */ Page older;
    public /*: claimedby History */ Page newer;
}

/** The pages visited so far, the latest first. */
class History {
    private static Page latest;

    /*: public static specvar pages :: objset;
        vardefs "pages == {p. p ~= null & rtrancl_pt (% a b. a..Page.older = b) latest p}";

        invariant Shape: "tree [Page.older]";
        invariant BackLinks:
          "ALL p q. p..Page.newer = q -->
             (q ~= null --> q..Page.older = p) &
             (q = null & p ~= null --> (ALL r. r..Page.older ~= p))";
        invariant LatestIsFirst: "latest ~= null --> (ALL p. p..Page.older ~= latest)";
        invariant OthersDetached: "ALL p. p..Page.older ~= null --> p : pages"; */

    public static void visit(Page page)
    /*: requires "page ~= null & page ~: pages"
        modifies pages
        ensures "pages = old pages Un {page}" */
    {
        page.older = latest;
        if (latest != null) {
            latest.newer = page;
        }
        latest = page;
    }

    public static void forget(Page page)
    /*: requires "page : pages"
        modifies pages
        ensures "pages = old pages - {page}" */
    {
        Page before = page.newer;
        Page after = page.older;
        if (before == null) {
            latest = after;
        } else {
            before.older = after;
        }
        if (after != null) {
            after.newer = before;
        }
        page.older = null;
        page.newer = null;
    }
}
