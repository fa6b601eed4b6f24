// Lighthouse's scores for the page, served from a local static server to Debian's Chromium:
// performance, accessibility and best practices, on a phone and on a desktop.
import {launch} from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

import {servePage} from './harness.mjs';

export async function lighthouseScores() {
  const {server, address} = await servePage();
  const chrome = await launch({
    chromePath: process.env.TEGRIX_CHROMIUM || '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-default-apps', '--disable-extensions'],
  });
  const scores = {};
  try {
    for (const [device, config] of [['phone', undefined], ['desktop', desktopConfig]]) {
      const result = await lighthouse(address, {
        port: chrome.port, output: 'json', logLevel: 'error',
        onlyCategories: ['performance', 'accessibility', 'best-practices'],
      }, config);
      const categories = result.lhr.categories;
      scores[device] = {
        performance: Math.round(categories.performance.score * 100),
        accessibility: Math.round(categories.accessibility.score * 100),
        bestPractices: Math.round(categories['best-practices'].score * 100),
        failed: Object.values(result.lhr.audits)
            .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary')
            .map((a) => a.id),
      };
    }
  } finally {
    await chrome.kill();
    server.close();
  }
  return scores;
}
